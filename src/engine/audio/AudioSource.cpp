/*
 * Tracks what sound sources are playing and presents it as a list of voices. Awake adds a source
 * to a shared list and its destructor removes it; an updater installed by the first constructor
 * advances that list. Play and PlayOneShot hand out voice ids and stamp the current frame, Advance
 * moves positions on from the following frame, and CollectVoices copies the result out for the
 * mixer. CollectVoices and VoiceCount apply the same filters and have to change together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/RenderModules.h"

namespace eng {

namespace {
// Awake sources in wake order; a source leaves in its destructor, never during an update.
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> list;
    return list;
}
uint64_t g_nextVoiceId = 1;
}  // namespace

struct AudioSourceAccess {
    static void AdvanceAll(float unscaledDelta) {
        auto& list = Sources();
        for (size_t i = 0; i < list.size(); ++i) list[i]->Advance(unscaledDelta);
    }
};

AudioSource::AudioSource() {
    // The static initialiser runs once, so however many sources are built, one updater serves them
    // all. Its second callback restarts the voice ids from 1.
    static const bool hooked = [] {
        RenderModules::AddUpdater(
            "AudioSources", 20, [](float, float unscaled) { AudioSourceAccess::AdvanceAll(unscaled); },
            [] { g_nextVoiceId = 1; });
        return true;
    }();
    (void)hooked;
}

AudioSource::~AudioSource() {
    if (!m_registered) return;
    auto& list = Sources();
    // Erasing this way keeps the others in wake order, the order in which CollectVoices reports
    // them.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioSource::Awake() {
    if (m_registered) return;
    m_registered = true;
    Sources().push_back(this);
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == m_clip) return;
    m_clip = std::move(clip);
    m_playing = false;
    m_time = 0.0;
    // The pause stays while one-shots remain, since clearing it would set them sounding again.
    if (m_oneShots.empty()) m_paused = false;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::SetTime(float seconds) {
    double t = std::isnan(seconds) || seconds < 0.0f ? 0.0 : static_cast<double>(seconds);
    const double length = m_clip ? m_clip->length() : 0.0;
    // On a 2 s clip, a looping seek to 5 lands at 1 and a seek to 2 lands at 0, because the end of
    // a loop is its start. Without looping, 2 is accepted silently and 5 is logged and held at 2.
    // With no clip the length is 0, so a positive seek is logged and ends at 0.
    if (t > length || (t == length && m_loop && length > 0.0)) {
        if (m_loop && length > 0.0) {
            t = std::fmod(t, length);
        } else {
            if (t > length)
                Log::Warning("Seek to " + std::to_string(seconds) + " s is past the end of '" +
                                 (m_clip ? m_clip->name() : std::string("no clip")) + "'",
                             this);
            t = length;
        }
    }
    m_time = t;
    ++m_seekCount;
}

// Returns true when the request was refused, so callers return at once.
bool AudioSource::RefuseWhenDisabled(const char* what) const {
    if (isActiveAndEnabled()) return false;
    Log::Warning(std::string("Can not ") + what + " a disabled audio source", this);
    return true;
}

void AudioSource::StartClip(double from) {
    m_playing = true;
    m_time = from;
    m_voiceId = g_nextVoiceId++;
    m_startFrame = Time::FrameCount();
}

void AudioSource::Play() {
    if (RefuseWhenDisabled("play")) return;
    if (m_paused) {
        m_paused = false;
        // The clip resumes under its old voice id. If the pause was holding just one-shots, they
        // resume and the clip is started as well.
        if (m_playing) return;
    }
    if (!m_clip) return;
    // A clip that plays restarts; a stopped one starts where a seek left it.
    StartClip(m_playing ? 0.0 : m_time);
}

void AudioSource::Pause() {
    if (m_playing || !m_oneShots.empty()) m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_time = 0.0;
    m_oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip", this);
        return;
    }
    if (RefuseWhenDisabled("play")) return;
    OneShot shot;
    shot.clip = std::move(clip);
    shot.volumeScale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    shot.voiceId = g_nextVoiceId++;
    shot.startFrame = Time::FrameCount();
    m_oneShots.push_back(std::move(shot));
}

void AudioSource::Advance(float unscaledDelta) {
    if (m_paused || !isActiveAndEnabled()) return;
    const uint64_t frame = Time::FrameCount();
    const double step = static_cast<double>(unscaledDelta) * m_pitch;
    // A clip started in this frame stays put, so its opening is not skipped by time that passed
    // before it began.
    if (m_playing && m_startFrame != frame) {
        const double length = m_clip ? m_clip->length() : 0.0;
        m_time += step;
        if (m_time >= length) {
            if (m_loop && length > 0.0) {
                // Keeping the overshoot stops loops from drifting: 2.04 s in a 2 s clip continues
                // at 0.04.
                m_time = std::fmod(m_time, length);
            } else {
                m_playing = false;
                m_time = 0.0;
            }
        }
    }
    std::erase_if(m_oneShots, [&](OneShot& s) {
        if (s.startFrame == frame) return false;
        s.position += step;
        // PlayOneShot refuses null clips, so the pointer needs no check here.
        return s.position >= s.clip->length();
    });
}

void AudioMixerView::CollectVoices(std::vector<AudioVoice>& out) {
    out.clear();
    for (AudioSource* s : Sources()) {
        if (s->m_paused || !s->isActiveAndEnabled()) continue;
        // A muted source still yields its voices, at volume 0, so the mixer can follow their
        // positions.
        const float volume = s->m_mute ? 0.0f : s->m_volume;
        if (s->m_playing && s->m_clip) {
            AudioVoice v;
            v.id = s->m_voiceId;
            v.seekCount = s->m_seekCount;
            v.sourceInstanceId = s->GetInstanceID();
            v.clip = s->m_clip;
            v.position = s->m_time;
            v.volume = volume;
            v.pitch = s->m_pitch;
            v.loop = s->m_loop;
            out.push_back(std::move(v));
        }
        for (const auto& shot : s->m_oneShots) {
            AudioVoice v;
            // One-shots cannot be sought, so seekCount keeps its default of 0.
            v.id = shot.voiceId;
            v.sourceInstanceId = s->GetInstanceID();
            v.clip = shot.clip;
            v.position = shot.position;
            v.volume = volume * shot.volumeScale;
            v.pitch = s->m_pitch;
            v.oneShot = true;
            out.push_back(std::move(v));
        }
    }
}

size_t AudioMixerView::VoiceCount() {
    size_t n = 0;
    for (AudioSource* s : Sources()) {
        if (s->m_paused || !s->isActiveAndEnabled()) continue;
        n += (s->m_playing && s->m_clip ? 1 : 0) + s->m_oneShots.size();
    }
    return n;
}

}  // namespace eng
