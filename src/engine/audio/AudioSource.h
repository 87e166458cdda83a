#pragma once
// A sound source on an object: one clip played, paused, looped and sought, plus fire-and-forget
// one-shots that share the source's volume and pause. The engine only keeps the books (which
// voices sound, where each stands); the host's mixer reads them through AudioMixerView and makes
// the noise.
//
// Positions advance once per frame, in the render pass, by the frame's real (unscaled) time times
// the pitch, from the frame after the one that started them: the time scale does not stop sound,
// an explicit Pause does. A source that is disabled (or whose object is deactivated) stops, and
// asking it to play is refused with a warning; enabling it again plays the clip when it plays on
// awake.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    // Swapping the clip stops the current one; one-shots keep sounding.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return m_volume; }
    // Kept within [0, 1]; NaN counts as 0.
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    // Playback rate, kept within [0, 3] (no reverse play); NaN counts as 1.
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    // A muted source keeps advancing; it is only silent.
    void SetMute(bool mute) { m_mute = mute; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // Playback position of the clip in seconds; 0 when stopped.
    float time() const { return static_cast<float>(m_time); }
    // Seeks. A looping clip wraps; a position past the end of a one-time clip is logged and held at
    // the end, so the clip finishes at the next update. Negative or NaN positions seek to 0.
    void SetTime(float seconds);

    // The clip plays and is not paused (one-shots do not count).
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }

    // Resumes a paused source; otherwise starts the clip from the current position (0 unless a
    // seek set one), restarting it from 0 when it was already playing.
    void Play();
    // Holds the clip and every one-shot where they are. Nothing while nothing sounds.
    void Pause();
    void UnPause();
    // Stops the clip (position back to 0) and drops every one-shot.
    void Stop();
    // Plays `clip` once over whatever else the source plays, at the source's volume (read while it
    // sounds, so a later volume change reaches it) times `volumeScale` (kept within [0, 1]).
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    size_t oneShotCount() const { return m_oneShots.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixerView;
    friend struct AudioSourceAccess;
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0;
        uint64_t voiceId = 0;
        uint64_t startFrame = 0;
    };
    void Advance(float unscaledDelta);
    bool RefuseWhenDisabled(const char* what) const;
    void StartClip(double from);

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    bool m_playing = false;
    bool m_paused = false;
    bool m_registered = false;
    double m_time = 0.0;
    uint64_t m_voiceId = 0;
    uint64_t m_startFrame = 0;
    uint32_t m_seekCount = 0;
    std::vector<OneShot> m_oneShots;
};

// One sounding voice as the mixer sees it.
struct AudioVoice {
    // Unique for one play of one clip: a restart or a new one-shot gets a new id, so the mixer
    // can keep its own cursor per id.
    uint64_t id = 0;
    // Bumps when the position was set by a seek, so the mixer re-syncs its cursor to `position`.
    uint32_t seekCount = 0;
    int sourceInstanceId = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // seconds into the clip
    float volume = 0.0f;    // what to play at: 0 when muted; one-shots include their scale
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

// Read access for the host's mixer. Call on the main thread (after a frame); the mixer mixes from
// its own copy, so the audio thread never touches engine state.
class AudioMixerView {
public:
    // Every voice that sounds now (not paused, source enabled), source by source in the order the
    // sources woke, each source's clip before its one-shots. `out` is cleared first; its capacity
    // is reused.
    static void CollectVoices(std::vector<AudioVoice>& out);
    static size_t VoiceCount();
};

}  // namespace eng
