#include "platform/KitRatingRecords.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

void KitRatingRecords::Start(const std::filesystem::path& dataDir) {
    *this = KitRatingRecords();
    if (!dataDir.empty()) m_file = dataDir / kFile;
    if (!m_file.empty()) {
        std::ifstream in(m_file, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
            if (j.is_object()) {
                m_rated = j.value("rated", false);
                if (j.contains("lastShown") && j["lastShown"].is_number_integer())
                    m_lastShown = j["lastShown"].get<int64_t>();
                const int64_t starts = j.value("startsSinceShown", int64_t{0});
                m_startsSinceShown = static_cast<int>(std::clamp<int64_t>(starts, 0, 1000000));
            } else {
                // Only the prompt's cadence is lost: it starts over as on a first run.
                eng::Log::Warning("Services kit: " + m_file.string() +
                                  " is not a records file; it starts over");
            }
        }
    }
    if (m_startsSinceShown < std::numeric_limits<int>::max()) ++m_startsSinceShown;
    Save();
}

bool KitRatingRecords::TakeShowing(int64_t nowSeconds) {
    if (m_rated) return false;
    if (m_lastShown) {
        // A clock set back would otherwise hold the prompt back for as long as it went back, or
        // (set forward and back again) let it show at every start: the wait starts over from now.
        if (nowSeconds < *m_lastShown) {
            m_lastShown = nowSeconds;
            Save();
            return false;
        }
        if (nowSeconds - *m_lastShown < int64_t{kDays} * 24 * 3600 || m_startsSinceShown < kStarts)
            return false;
    }
    m_lastShown = nowSeconds;
    m_startsSinceShown = 0;
    Save();
    return true;
}

void KitRatingRecords::Rated() {
    m_rated = true;
    Save();
}

void KitRatingRecords::Save() const {
    if (m_file.empty()) return;
    nlohmann::json j = {{"rated", m_rated}, {"startsSinceShown", m_startsSinceShown}};
    if (m_lastShown) j["lastShown"] = *m_lastShown;
    // Written beside and renamed over, so a crash mid-write leaves the last whole records.
    const std::filesystem::path temp = m_file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump() << '\n';
        if (!out) {
            eng::Log::Warning("Services kit: cannot write " + temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_file, ec);
    if (ec) eng::Log::Warning("Services kit: cannot write " + m_file.string() + ": " + ec.message());
}
