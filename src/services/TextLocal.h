#pragma once
// A label that shows the services kit's text for its key, fetched once when the label is created.
#include <string>

#include "engine/Component.h"

class TextLocal : public eng::Component {
public:
    // The kit key ("PopUpSettings.TermsAndConditions"); "none" leaves the label as the scene wrote
    // it, an empty key is logged.
    std::string KeyString;
    // Strip the doubling mark: " x2" and "x2" when the text has one, else every digit 2.
    bool Replace = false;

    void Awake() override;

    // What `Replace` makes of a kit text.
    static std::string StripDoubling(std::string text);
};
