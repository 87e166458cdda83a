#pragma once
// The values the game derives from a new remote settings document, checked before the document is
// taken. Fields are not range-checked one by one: many have a meaning at 0 or below. What is
// checked is what the flight, the shop and the credits compute from them (the top speed, the climb
// and how far a tank lifts the rocket, the tank, the release time, every upgrade price, the effect
// thresholds that are divided by, the slow-motion floor, the final explosion's two phases, the
// number of competitor lines, each day's cash, the offline grace, the flight, record and offline
// credits at the highest levels, the next planet's offset); a value that would stall every flight,
// pay the player for buying, ruin the money or break what the game shows is refused by putting back
// the previous values of exactly the fields it is computed from.
#include <string>
#include <vector>

class ProjectGameSettings;

class SettingsChecks {
public:
    // Checks `document` (just overwritten with live values) against the table. For every failing
    // derived value, the fields that feed it get their values from `previous` again; every other
    // field keeps what was sent. One warning names the restored fields. Answers the names of the
    // derived values that failed, in table order (empty: the document is taken as sent).
    static std::vector<std::string> Apply(ProjectGameSettings& document, const ProjectGameSettings& previous);
};
