/*
 * Listens to the update event only while enabled, and resets the rotation of each flame that is
 * active in the hierarchy.
 */
#include "flight/SkinBox.h"

#include "frame/UpdateManager.h"

void SkinBox::OnEnable() { UpdateManager::UpdateThis.Add(this, &SkinBox::UpdateThis); }

void SkinBox::OnDisable() { UpdateManager::UpdateThis.Remove(this, &SkinBox::UpdateThis); }

void SkinBox::UpdateThis() {
    for (const auto& flame : FireRocket) {
        eng::GameObject* f = flame.Get();
        if (f && f->activeInHierarchy()) f->transform().SetEulerAngles({0, 0, 0});
    }
}
