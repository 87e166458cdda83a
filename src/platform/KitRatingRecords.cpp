#include "platform/KitRatingRecords.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/Log.h"

namespace {

using nlohmann::json;

// A whole number in [lo, hi], as JSON may write one (5 or 5.0); nullopt for anything else.
std::optional<int64_t> WholeIn(const json& v, int64_t lo, int64_t hi) {
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi)) return std::nullopt;
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        return i >= lo && i <= hi ? std::optional(i) : std::nullopt;
    }
    if (v.is_number_float()) {
        // Compared as doubles before any cast: 1e300 has no integer to become.
        const double d = v.get<double>();
        if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi) && std::trunc(d) == d)
            return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

// write() until every byte is out; false with errno set on the first failure.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces `file` with `bytes`: written beside it, synced and closed without error, and only then
// renamed over it, so a full disk or a crash mid-write leaves the last whole file in place. False,
// with the reason in `why`, when the old file is still there.
bool ReplaceFile(const std::filesystem::path& file, const std::string& bytes, std::string* why) {
    const std::string temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = "cannot open " + temp + ": " + std::strerror(errno);
        return false;
    }
    const auto fail = [&](const char* step, int fdToClose) {
        const int error = errno;
        if (fdToClose >= 0) ::close(fdToClose);
        ::unlink(temp.c_str());
        *why = std::string(step) + " " + temp + " failed: " + std::strerror(error);
        return false;
    };
    if (!WriteAll(fd, bytes)) return fail("writing", fd);
    if (::fsync(fd) != 0) return fail("syncing", fd);
    if (::close(fd) != 0) return fail("closing", -1);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("renaming", -1);
    // The rename itself lives in the folder: synced too, so a power cut keeps the new file. A folder
    // that cannot be synced still holds it; there is nothing left to undo.
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// A device clock outside the stamps' range is read at its nearest end, so that every stamp kept
// and every difference taken stays within 0 .. the end of the year 9999.
int64_t StampNow(int64_t nowSeconds) {
    return std::clamp<int64_t>(nowSeconds, 0, KitRatingRecords::kLatestStamp);
}

}  // namespace

void KitRatingRecords::Start(const std::filesystem::path& dataDir, int64_t deviceSeconds) {
    *this = KitRatingRecords();
    const int64_t nowSeconds = StampNow(deviceSeconds);
    m_firstStart = nowSeconds;
    if (!dataDir.empty()) m_file = dataDir / kFile;
    if (!m_file.empty()) {
        std::ifstream in(m_file, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            const json j = json::parse(text.str(), nullptr, false);
            if (j.is_object()) {
                // One rule for every field, as for the whole file: what cannot be read as the
                // field's kind and range is named, and the field starts as it would on a first run.
                // A damaged stamp counts as now, as a clock set back does: the wait starts over.
                const auto damaged = [&](const char* field, const char* what) {
                    eng::Log::Warning("Services kit: " + m_file.string() + ": \"" + field + "\" " + what);
                };
                if (auto it = j.find("rated"); it != j.end()) {
                    if (it->is_boolean())
                        m_rated = it->get<bool>();
                    else
                        damaged("rated", "is not true or false; it reads as false");
                }
                if (auto it = j.find("startsSinceShown"); it != j.end()) {
                    if (auto n = WholeIn(*it, 0, kMostStarts))
                        m_startsSinceShown = static_cast<int>(*n);
                    else
                        damaged("startsSinceShown", "is not a count of starts; it reads as 0");
                }
                if (auto it = j.find("lastShown"); it != j.end()) {
                    if (auto t = WholeIn(*it, 0, kLatestStamp)) {
                        m_lastShown = *t;
                    } else {
                        damaged("lastShown", "is not a time from 1970 to 9999; it reads as now");
                        m_lastShown = nowSeconds;
                    }
                }
                // Records written before the first start was kept take this start as the first.
                if (auto it = j.find("firstStart"); it != j.end()) {
                    if (auto t = WholeIn(*it, 0, kLatestStamp))
                        m_firstStart = *t;
                    else
                        damaged("firstStart", "is not a time from 1970 to 9999; it reads as now");
                }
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

bool KitRatingRecords::TakeShowing(int64_t deviceSeconds) {
    if (m_rated) return false;
    const int64_t nowSeconds = StampNow(deviceSeconds);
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
    } else {
        // Never asked yet: a player who has only just begun is not asked on their first flights,
        // only once they have come back on another day.
        if (nowSeconds < m_firstStart) {
            m_firstStart = nowSeconds;
            Save();
            return false;
        }
        if (m_startsSinceShown < kStarts || nowSeconds - m_firstStart < kFirstWait) return false;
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
    json j = {{"rated", m_rated}, {"startsSinceShown", m_startsSinceShown}, {"firstStart", m_firstStart}};
    if (m_lastShown) j["lastShown"] = *m_lastShown;
    std::string why;
    if (!ReplaceFile(m_file, j.dump() + "\n", &why))
        eng::Log::Warning("Services kit: the records keep their last saved counts; " + why);
}
