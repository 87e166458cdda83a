#pragma once
// The seven-day special event's window: the event's start, stored once on the device, and the
// window with its seven day blocks in a vertical scroll list that snaps to the blocks. Each day can
// be collected only during its own day (see DailyRewardBlock).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "frame/MonoSingleton.h"

class DailyRewardBlock;

class DailyRewardController : public MonoSingleton<DailyRewardController> {
public:
    using Clock = std::chrono::system_clock;
    // The event counts on the local clock: a moment is its local date and time as seconds from
    // 1970-01-01 00:00:00 of the local calendar (64-bit), so every day is 86 400 of them, summer
    // time or not, and any year from 1 to 9999 is what it says. The stored start and the days'
    // times are whole seconds; the clock now keeps its fraction, so that a countdown started in
    // the second of the start reads just under a day.
    using LocalSeconds = std::chrono::seconds;
    using LocalTime = std::chrono::microseconds;

    eng::Handle<eng::ui::CanvasGroup> FadeWindow;
    eng::Handle<eng::GameObject> AnimateWindow;  // scaled as the window pops
    eng::Handle<eng::ui::ScrollRect> ScrollList;
    // The length of one day in seconds.
    int32_t DailyRangeSecond = 86400;
    // The scroll list's vertical position that shows day d, at index d - 1, decreasing.
    std::vector<float> ListScrollBlock;

    // The event's start, read from the store on first use.
    std::optional<LocalSeconds> _startTime;
    std::vector<eng::Handle<DailyRewardBlock>> _rewardBlockList;
    float _vectorScroll = 0.0f;
    float _oldVerticalNormalPos = 0.0f;

    // Creation: the event's start is stored the first time the main scene is built.
    void Awake() override;
    // First frame: hidden, taking no input.
    void Start() override;

    // The main menu's event button and the event's locked rocket open the window.
    void OpenWindow();
    // The close button.
    void CloseWindow(bool withSound);
    // The event's start on the local clock.
    LocalSeconds StartTime();

    // Moves the scroll list to the position of day `index` + 1, animated or at once.
    void SetScroll(int32_t index, bool animated);
    // Bound to the scroll list's changes, the start of a drag and its end.
    void ProgressSnap();
    void CancelSnap();
    void StartSnap();

    // The day blocks under the window, in the order they stand.
    const std::vector<eng::Handle<DailyRewardBlock>>& Blocks();

    // The stored form of the start: local date and time, "MM/dd/yyyy HH:mm:ss".
    static std::string FormatStart(Clock::time_point moment);
    // The stored start on the local clock; nothing for a text not of that form or not a real date.
    static std::optional<LocalSeconds> ParseStart(std::string_view text);
    // A local date (year 1 to 9999) and time of day on the local clock.
    static LocalSeconds LocalSecondsOf(int year, int month, int day, int hour, int minute, int second);
    // `moment` as the local time zone reads it.
    static LocalTime ToLocalTime(Clock::time_point moment);
    // The device's clock now, read through the local time zone.
    static LocalTime LocalNow();

    // What the state line reports: the window is shown, and the stage of each day in day order.
    struct DailyState {
        bool shown = false;
        std::vector<std::string> stages;
    };
    static DailyState Report();

private:
    // Stores the start as now unless a readable one is stored.
    static void EnsureStart();
    bool _shown = false;
};
