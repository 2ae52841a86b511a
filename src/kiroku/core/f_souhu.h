#pragma once

#include "forms/form.h"

#include <optional>
#include <string>

namespace kiroku {

class ToolScreens;
struct ToolState;

// F_Souhu, the tool's second screen: the sender's details for the chosen
// player, checked, then written with the player's study records into the two
// submission files, and how to send them. Two stages: input (送付用ファイル作成
// and 戻る) and done (終了 only).
class FSouhu : public forms::Form
{
public:
    FSouhu(forms::Application &app, ToolScreens &screens);

    void onLoad() override;
    // The close box: 終了 in the done stage; in the input stage it ends the
    // tool writing nothing.
    bool onCloseRequest() override;

    forms::Label &label3;
    forms::Label &lblGakunen;
    forms::Label &label4;
    forms::Label &label10;
    forms::Label &label11;
    forms::Label &label2;
    forms::Label &lblName;
    forms::Label &label5;
    forms::TextBox &txtName;
    forms::Frame &frame1;
    forms::OptionButton &optMan;
    forms::OptionButton &optWoman;
    forms::Label &label6;
    forms::TextBox &txtJyuusho;
    forms::Frame &frame2;
    forms::OptionButton &option1;
    forms::OptionButton &option2;
    forms::TextBox &txtYy;
    forms::Label &label7;
    forms::TextBox &txtMm;
    forms::Label &label8;
    forms::TextBox &txtDd;
    forms::Label &label9;
    forms::Label &label1;
    forms::TextBox &txtComment;
    forms::Label &label13;
    forms::Label &label12;
    forms::Label &label14;
    forms::Button &cmdFileWrite;
    forms::Button &cmdEnd;
    forms::Button &cmdCancel;

private:
    // The first check the input fails, with the box to go back to.
    struct Refusal
    {
        std::string message;
        forms::TextBox *box;
    };
    std::optional<Refusal> checkInput();
    void writeFiles();
    void tellHowToSend();
    void finish();
    void back();

    ToolScreens &m_screens;
    ToolState &m_state;
    // Both submission files have been made: only 終了 is left.
    bool m_done = false;
};

} // namespace kiroku
