#include "progression/SkinPlanet.h"

#include "data/OutsideParameters.h"

const std::vector<int32_t>& SkinPlanet::HeightOpen() {
    if (_heightOpen.empty()) {
        _heightOpen = {0,
                       OutsideParameters::HeightOpenPlanet_2(),
                       OutsideParameters::HeightOpenPlanet_3(),
                       OutsideParameters::HeightOpenPlanet_4(),
                       OutsideParameters::HeightOpenPlanet_5(),
                       OutsideParameters::HeightOpenPlanet_6(),
                       OutsideParameters::HeightOpenPlanet_7(),
                       OutsideParameters::HeightOpenPlanet_8()};
    }
    return _heightOpen;
}

void SkinPlanet::SetHeightOpen(const std::vector<int32_t>&) {
    _heightOpen.clear();
}
