#include "progression/SkinOpen.h"

#include "data/OutsideParameters.h"

const std::vector<int32_t>& SkinOpen::PercentHeight() {
    if (_percentHeight.empty()) {
        using P = OutsideParameters;
        _percentHeight = {0,
                          P::HeightOpenRocket_1(),
                          P::HeightOpenRocket_2(),
                          P::HeightOpenRocket_3(),
                          P::HeightOpenRocket_4(),
                          P::HeightOpenRocket_5(),
                          P::HeightOpenRocket_6(),
                          P::HeightOpenRocket_7(),
                          -1,
                          -1,
                          -1,
                          -1,
                          -1,
                          -1,
                          -1,
                          -1,
                          P::RocketEnable_WW2() ? P::HeightOpenRocket_8() : -1,
                          P::RocketEnable_Falcon() ? P::HeightOpenRocket_9() : -1,
                          P::RocketEnable_Apollo() ? P::HeightOpenRocket_10() : -1};
    }
    return _percentHeight;
}

void SkinOpen::SetPercentHeight(const std::vector<int32_t>&) {
    _percentHeight.clear();
}

int32_t SkinOpen::MaxHeight() {
    return OutsideParameters::HeightOpenPlanet_2();
}
