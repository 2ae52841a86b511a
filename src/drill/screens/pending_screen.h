#pragma once

#include "forms/form.h"

namespace drill {

class Screens;

// Stands in for a screen that is still being built: says so and leads back
// to the menu.
class PendingScreen : public forms::Form
{
public:
    PendingScreen(forms::Application &app, Screens &screens, std::string name);
    void onLoad() override;
    bool onCloseRequest() override;

private:
    void back();
    Screens &m_screens;
};

} // namespace drill
