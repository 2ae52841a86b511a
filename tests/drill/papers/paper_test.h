#pragma once

#include "problem_test.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// A drill on the problem screen with a scratch paper opened over it from an
// expression typed on the pad.
class PaperHarness : public ProblemHarness
{
public:
    using ProblemHarness::ProblemHarness;

    // Starts the drill, types the keys and presses "計算用紙".
    void openPaper(const std::string &keys)
    {
        start();
        press(keys);
        click("frmMondai1", "cmdCalc");
        takeSounds();
    }

    // Presses the paper's digit keys, one a character.
    void write(const std::string &paper, const std::string &digits)
    {
        for (char d : digits) {
            click(paper, "cmdNum(" + std::string(1, d) + ")");
        }
    }

    // The captions of cells 0, 1, … of a row.
    std::vector<std::string> row(const std::string &paper, const std::string &name, int cells)
    {
        std::vector<std::string> result;
        for (int c = 0; c < cells; ++c) {
            result.push_back(caption(paper, name + "(" + std::to_string(c) + ")"));
        }
        return result;
    }

    // The display names name(i), of the given indices, of the controls that
    // are shown.
    std::vector<std::string> shownOf(const std::string &paper, const std::string &name,
                                     std::initializer_list<int> indices)
    {
        std::vector<std::string> shown;
        for (int i : indices) {
            const std::string control = name + "(" + std::to_string(i) + ")";
            if (isShown(paper, control)) {
                shown.push_back(control);
            }
        }
        return shown;
    }

    // The display names of the controls on the paper drawn with a white
    // background: the cursor cell.
    std::vector<std::string> whiteCells(const std::string &paper)
    {
        std::vector<std::string> result;
        for (const auto &c : form(paper).controls()) {
            if (c->kind() == forms::ControlKind::Label && c->backStyle() == forms::BackStyle::Opaque
                && c->backColor() == forms::colors::white) {
                result.push_back(c->displayName());
            }
        }
        return result;
    }
};

using Cells = std::vector<std::string>;

} // namespace testsupport
