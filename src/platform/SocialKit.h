#pragma once
// The social-network SDK as the game reaches it: is-initialised query, initialise with a
// completion callback, activate the app, log an app event with a value and parameters.
#include <functional>
#include <map>
#include <memory>
#include <string>

class SocialKit {
public:
    virtual ~SocialKit() = default;

    static SocialKit& Get();
    static void Install(std::unique_ptr<SocialKit> kit);

    virtual bool IsInitialized() const = 0;
    // Initialises the SDK; `onInitialized` runs on the main thread once it is ready.
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    // An app event with an optional value and string parameters.
    virtual void LogAppEvent(const std::string& name, float value,
                             const std::map<std::string, std::string>& parameters) = 0;
};

// Our local SDK: initialises at once (its completion callback runs on the next frame), and
// appends activations and app events as JSON lines to social.jsonl in the data folder.
class LocalSocialKit : public SocialKit {
public:
    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, float value,
                     const std::map<std::string, std::string>& parameters) override;

    // Where social.jsonl goes; empty: nothing is written.
    void SetLogFolder(std::string folder) { m_folder = std::move(folder); }
    // Runs completion callbacks that are due; the hosts call it once per frame.
    void Poll();
    int activations() const { return m_activations; }
    int initCalls() const { return m_initCalls; }

private:
    void Append(const std::string& jsonLine);
    bool m_initialized = false;
    int m_activations = 0;
    int m_initCalls = 0;
    std::string m_folder;
    std::function<void()> m_pendingInit;
};

LocalSocialKit* LocalSocialKitOrNull();
