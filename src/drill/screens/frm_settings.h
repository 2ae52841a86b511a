#pragma once

#include "forms/control_array.h"
#include "forms/form.h"

#include <string>

namespace drill {

class Screens;
struct AppState;

// frmSettings, the adults' settings screen, on three pages chosen in the
// frame "設定内容": the players' names, the default values (time limit, pass
// mark, continuous-use warning) and the exam order of the topics. Every
// change is in force at once; the defaults and the order are also written
// at once, the names too (the player file follows every change of them).
class FrmSettings : public forms::Form
{
public:
    enum Page { NamesPage = 0, DefaultsPage = 1, OrderPage = 2 };
    enum Action { AddAction = 0, ChangeAction = 1, DeleteAction = 2 };

    // The help topic of each page, in page order.
    static constexpr int helpTopics[] = {321, 322, 323};

    FrmSettings(forms::Application &app, Screens &screens);

    void onLoad() override;
    bool onCloseRequest() override;

    int chosenSlot() const { return m_chosenSlot; }
    int lockedPositions() const { return m_lockedPositions; }

    forms::Label &lblTitle;
    forms::Label &lblSubtitle;
    forms::Frame &fraPage;
    forms::ControlArray<forms::OptionButton> optPage;

    // Names page.
    forms::Frame &fraAction;
    forms::ControlArray<forms::OptionButton> optAction;
    forms::Label &lblName;
    forms::TextBox &txtName;
    forms::ListBox &lstNames;

    // Defaults page.
    forms::Label &lblLimit;
    forms::TextBox &txtLimit;
    forms::Button &cmdLimitUp;
    forms::Button &cmdLimitDown;
    forms::Label &lblPass;
    forms::ComboBox &cboPass;
    forms::Label &lblAlarm;
    forms::TextBox &txtAlarm;
    forms::Button &cmdAlarmUp;
    forms::Button &cmdAlarmDown;

    // Order page.
    forms::ListBox &lstOrder;
    forms::Button &cmdUp;
    forms::Button &cmdDown;

    // One "適用" per page, all at the same place.
    forms::ControlArray<forms::Button> cmdApply;
    forms::Button &cmdCancel;
    forms::Button &cmdHelp;
    // Under the page chooser, on every page: the worksheets (when the
    // program can make them).
    forms::Button &cmdPrints;

private:
    void showPage(int page);
    void cancel();
    void help();

    void fillNames();
    void nameChosen();
    void applyNames();
    void addName(const std::string &typed);
    void changeName(const std::string &typed);
    void deleteName(const std::string &typed);
    bool slotChosen();
    bool nameFits(const std::string &trimmed);

    void step(forms::TextBox &box, int delta, int upper);
    void applyDefaults();

    void moveUp();
    void moveDown();
    void swapOrderItems(int a, int b);
    void applyOrder();

    void refuse(const char *text, forms::Control *focus = nullptr);

    Screens &m_screens;
    AppState &m_state;
    int m_page = NamesPage;
    int m_chosenSlot = 0;
    int m_lockedPositions = 0;
};

} // namespace drill
