#pragma once

namespace drill {

struct AppState;

// What the problem screens may open next. The navigation hub gives them this
// and nothing more, so that they never reach the screens above them; the
// scratch papers they open themselves.
class ProblemNavigation
{
public:
    virtual AppState &state() const = 0;
    virtual void showMenu() = 0;
    virtual void showMap() = 0;
    virtual void showGrading() = 0;
    // Whether the problem screen offers the scratch papers (計算用紙).
    virtual bool scratchPapersAvailable() const = 0;

protected:
    ~ProblemNavigation() = default;
};

} // namespace drill
