#pragma once
// A skeleton figure of the show screens' templates: names its skeleton data, which
// it loads through the resource loader when it wakes and gives to the object's
// skeleton graphic (in the graphic's initial skin, playing its starting animation).
#include <string>

#include "engine/core/Component.h"

class ShowFigure : public engine::Behaviour {
public:
    const std::string& skeletonName() const { return m_SkeletonName; }
    void SetSkeletonName(std::string name) { m_SkeletonName = std::move(name); }
    // Loads the data and makes the figure; false (logged) when either is missing.
    bool Load();

protected:
    void Awake() override { Load(); }

private:
    std::string m_SkeletonName;
};
