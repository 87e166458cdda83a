// Costs of the protected save and the settings overwrite. Targets: a protected write and a first
// read (each a full key derivation) under 1 ms, later reads under 1 us, the overwrite of a full
// settings document under 1 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "data/OutsideParameters.h"
#include "data/ProjectGameSettings.h"
#include "data/SaveManager.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace {

struct StoreScope {
    StoreScope() {
        eng::Log::SetEchoToStderr(false);
        eng::Store::OpenInMemory();
        SaveManager::ResetForTests();
    }
    ~StoreScope() { eng::Store::Close(); }
};

void BM_ProtectedWrite(benchmark::State& state) {
    StoreScope scope;
    int32_t level = 0;
    for (auto _ : state) SaveManager::SetSpeedUpdate(++level);
}
BENCHMARK(BM_ProtectedWrite)->Unit(benchmark::kMicrosecond);

void BM_ProtectedFirstRead(benchmark::State& state) {
    StoreScope scope;
    SaveManager::SetMoney(123456789);
    for (auto _ : state) {
        SaveManager::ResetForTests();  // as at the start of a run: the copy is not loaded
        benchmark::DoNotOptimize(SaveManager::GetMoney());
    }
}
BENCHMARK(BM_ProtectedFirstRead)->Unit(benchmark::kMicrosecond);

void BM_ProtectedLaterRead(benchmark::State& state) {
    StoreScope scope;
    SaveManager::SetMoney(123456789);
    SaveManager::SetCurrentRecord(12345.678f);
    benchmark::DoNotOptimize(SaveManager::GetMoney());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveManager::GetMoney());
        benchmark::DoNotOptimize(SaveManager::GetCurrentRecord());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ProtectedLaterRead)->Unit(benchmark::kNanosecond);

// Live settings that set every field of the document.
nlohmann::json FullDocument(ProjectGameSettings& doc) {
    std::function<nlohmann::json(KitServerObject&)> walk = [&](KitServerObject& record) {
        nlohmann::json out = nlohmann::json::object();
        for (const KitField& f : record.DeclaredFields()) {
            const std::string name(f.fieldName);
            switch (f.type) {
                case KitField::Type::Int:
                    out[name] = *static_cast<int32_t*>(f.target) + 1;
                    break;
                case KitField::Type::Float:
                    out[name] = *static_cast<float*>(f.target) + 0.5;
                    break;
                case KitField::Type::Bool:
                    out[name] = !*static_cast<bool*>(f.target);
                    break;
                case KitField::Type::Record:
                    out[name] = walk(*static_cast<KitServerObject*>(f.target));
                    break;
            }
        }
        return out;
    };
    nlohmann::json root = nlohmann::json::object();
    for (const auto& m : doc.Members()) root[std::string(m.fieldName)] = walk(*m.record);
    return root;
}

void BM_SettingsOverwriteFromText(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    ProjectGameSettings doc;
    const std::string text = FullDocument(doc).dump();
    for (auto _ : state) {
        benchmark::DoNotOptimize(KitJson::OverwriteFromText(doc, text, "bench"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SettingsOverwriteFromText)->Unit(benchmark::kMicrosecond);

// What every fetch of the document costs once the live text is parsed.
void BM_SettingsOverwriteParsed(benchmark::State& state) {
    ProjectGameSettings doc;
    const nlohmann::json value = FullDocument(doc);
    for (auto _ : state) KitJson::Overwrite(doc, value, "bench");
}
BENCHMARK(BM_SettingsOverwriteParsed)->Unit(benchmark::kMicrosecond);

// Readers ask the facade at the moment of use, some every frame.
void BM_SettingReadThroughFacade(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    OutsideParameters::ResetForTests();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OutsideParameters::AccelerationMultiplier());
        benchmark::DoNotOptimize(OutsideParameters::HeightSpaceLinePlanet_3());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SettingReadThroughFacade)->Unit(benchmark::kNanosecond);

}  // namespace
