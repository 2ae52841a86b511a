#pragma once

#include "drill/screens/pending_screen.h"

#include <string>

namespace drill {

class FrmMondai1;
class Screens;

// frmMultiple, the two-digit multiplication paper.
class FrmMultiple : public PendingScreen
{
public:
    FrmMultiple(forms::Application &app, Screens &screens, FrmMondai1 &problem);
    // Writes the expression typed on the problem screen into the paper's
    // number rows (and its sign).
    void handOver(const std::string &op, const std::string &first, const std::string &second);
};

} // namespace drill
