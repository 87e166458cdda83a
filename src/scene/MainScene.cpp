#include "scene/MainScene.h"

#include "engine/GameObject.h"

void BuildMainScene() {
    eng::GameObject::Create("Main Camera");
}
