/*
 * Asks for a name and a birth date and reports what the player does to a callback. Create builds
 * the sheet hidden; Show stores the callback, clears the fields and arranges the foot row for the
 * request. The buttons, Return in the day field and the back key go through Act, which collects
 * the entry when submitting, then shows the returned problem or closes the sheet. Hide can also
 * end a request from outside without calling the callback; it and Show raise a generation counter
 * that Act checks after its call.
 */
#include "platform/Screens/RealNameSheet.h"

#include "engine/Assets/Language.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Image.h"
#include "platform/Screens/SheetWidgets.h"

#include <charconv>
#include <fmt/format.h>

namespace Platform {

namespace {

// The row of 切换账号 and 退出游戏 at the sheet's foot.
constexpr float ChoiceRowTop = 1002;
// Two of these with side margins of 40 fill the 1080 panel: 40 to 520 and 560 to 1040, with a gap
// of 40 between them.
constexpr float ChoiceWidth = 480;
constexpr float ChoiceHeight = 128;

// Gives 0 when the text is empty, too large for an int, or not a number to its last character:
// "05" gives 5, while "5a" gives 0. A typed 0 looks the same as no number.
int NumberIn(const Engine::InputField* field)
{
    if (!field)
        return 0;
    const std::string& text = field->GetText();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}

RealNameSheet& RealNameSheet::Create(Engine::Scene& scene, Engine::GameObject& parent)
{
    auto& object = SheetWidgets::Object(scene, "RealNameSheet", parent);
    auto* sheet = object.AddComponent<RealNameSheet>();
    sheet->Build(scene);
    object.SetActive(false);
    return *sheet;
}

void RealNameSheet::Build(Engine::Scene& scene)
{
    using Engine::InputContentType;
    using Engine::TextAlignment;
    using Style = SheetWidgets::ButtonStyle;
    auto& panelObject = BuildFrame(scene, PanelHeight);

    auto& title = SheetWidgets::Label(
        scene, panelObject, "Header", Engine::Translatable("实名认证"), 52, SheetPalette::Ink, TextAlignment::Center);
    title.bold = true;
    SheetWidgets::PlaceRow(title.gameObject(), 56, 80, 160, 160);
    auto& close = SheetWidgets::MakeButton(scene, panelObject, "realNameCloseButton", "×", Style::Secondary, 56);
    // A fingertip's touch area around a smaller round face.
    SheetWidgets::Fill(*close.GetComponent<Engine::Image>(), SheetPalette::Clear);
    auto& face = SheetWidgets::Object(scene, "Face", close.gameObject());
    // The face goes behind the button's label, so the × stays visible on it. It takes no presses
    // itself; the larger button does.
    face.transform().SetAsFirstSibling();
    SheetWidgets::RectOf(face).sizeDelta = { 88, 88 };
    SheetWidgets::Fill(*face.AddComponent<Engine::Image>(), SheetPalette::SecondaryFill, 44).raycastTarget = false;
    SheetWidgets::PlaceBoxFromRight(close.gameObject(), 16, 32, 128, 128);
    closeButton = &close;

    auto& text
        = SheetWidgets::Label(scene, panelObject, "Notice", "", 34, SheetPalette::FaintInk, TextAlignment::Center);
    text.lineSpacing = 1.15f;
    SheetWidgets::PlaceRow(text.gameObject(), 166, 124, 70, 70);
    notice = &text;

    auto& card = SheetWidgets::Object(scene, "Form", panelObject);
    SheetWidgets::PlaceRow(card, 306, 452, 40, 40);
    SheetWidgets::Fill(*card.AddComponent<Engine::Image>(), SheetPalette::Card, 28);
    auto& nameLabel
        = SheetWidgets::Label(scene, card, "NameLabel", Engine::Translatable("姓名"), 36, SheetPalette::SecondaryInk);
    SheetWidgets::PlaceRow(nameLabel.gameObject(), 28, 52, 36, 36);
    auto& name = SheetWidgets::Field(scene, card, "realNameField", Engine::Translatable("请输入真实姓名"), NameLimit);
    SheetWidgets::PlaceRow(name.gameObject(), 88, 128, 30, 30);
    nameField = &name;
    auto& birthLabel = SheetWidgets::Label(
        scene, card, "BirthLabel", Engine::Translatable("出生日期"), 36, SheetPalette::SecondaryInk);
    SheetWidgets::PlaceRow(birthLabel.gameObject(), 236, 52, 36, 36);

    struct DatePart {
        const char* name;
        const char* placeholder;
        const char* unit;
        int32_t limit;
        float left;
        float width;
        Engine::Ref<Engine::InputField>* field;
    };
    // Each unit label starts 6 after its field and is 56 wide, then 24 stay free: the year field
    // runs from 30 to 330, its unit from 336 to 392, and the month field starts at 416. The last
    // column says which member the loop fills.
    const DatePart parts[] {
        { "realNameYearField", "YYYY", Engine::Translatable("年"), 4, 30, 300, &yearField },
        { "realNameMonthField", "MM", Engine::Translatable("月"), 2, 416, 190, &monthField },
        { "realNameDayField", "DD", Engine::Translatable("日"), 2, 692, 190, &dayField },
    };
    for (auto& part : parts) {
        auto& field
            = SheetWidgets::Field(scene, card, part.name, part.placeholder, part.limit, InputContentType::Digits);
        SheetWidgets::PlaceBox(field.gameObject(), part.left, 296, part.width, 128);
        field.textComponent->alignment = TextAlignment::Center;
        if (auto* hint = dynamic_cast<Engine::Text*>(field.placeholder.Get()))
            hint->alignment = TextAlignment::Center;
        *part.field = &field;
        auto& unit = SheetWidgets::Label(scene, card, std::string(part.name) + "Unit", part.unit, 38,
            SheetPalette::SecondaryInk, TextAlignment::Center);
        SheetWidgets::PlaceBox(unit.gameObject(), part.left + part.width + 6, 296, 56, 128);
    }
    // An answer's message is about what was typed before; an edit makes it stale.
    for (auto* field : { &name, yearField.Get(), monthField.Get(), dayField.Get() })
        field->onValueChanged.AddListener(Engine::Bind(this, &RealNameSheet::ClearMessage));

    auto& line = SheetWidgets::Label(
        scene, panelObject, "realNameMessage", "", 34, SheetPalette::Error, TextAlignment::Center);
    SheetWidgets::PlaceRow(line.gameObject(), 772, 56, 60, 60);
    message = &line;

    auto& submit = SheetWidgets::MakeButton(
        scene, panelObject, "realNameSubmitButton", Engine::Translatable("提交"), Style::Primary, 48);
    SheetWidgets::PlaceRow(submit.gameObject(), 842, 130, 40, 40);
    submitButton = &submit;

    auto& switchAccount = SheetWidgets::MakeButton(
        scene, panelObject, "realNameSwitchAccountButton", Engine::Translatable("切换账号"), Style::Secondary, 40);
    SheetWidgets::PlaceBox(switchAccount.gameObject(), 40, ChoiceRowTop, ChoiceWidth, ChoiceHeight);
    switchAccountButton = &switchAccount;
    auto& leave = SheetWidgets::MakeButton(
        scene, panelObject, "realNameLeaveButton", Engine::Translatable("退出游戏"), Style::Secondary, 40);
    // Not placed here: Show does that for each request, because the width depends on whether the
    // switch button is there.
    leaveButton = &leave;

    submit.onClick.AddListener(Engine::Bind(this, &RealNameSheet::Act, RealNameSheetAction::Submit));
    // Tab goes name, year, month, day; Return moves on likewise and, in the day, submits as 提交 does.
    Engine::InputField::ChainForTab({ &name, yearField.Get(), monthField.Get(), dayField.Get() });
    // ChainForTab has to run before this loop: the lambda captures nextField as it is now, so a
    // chain set later would not reach these listeners. The day field is left out because Return
    // submits there.
    for (auto* field : { &name, yearField.Get(), monthField.Get() })
        field->onSubmit.AddListener([next = field->nextField](const std::string&) {
            if (auto* target = next.Get())
                target->ActivateInputField();
        });
    dayField->onSubmit.AddListener(Engine::Bind(this, &RealNameSheet::SubmitTyped));
    close.onClick.AddListener(Engine::Bind(this, &RealNameSheet::Act, RealNameSheetAction::Close));
    switchAccount.onClick.AddListener(Engine::Bind(this, &RealNameSheet::Act, RealNameSheetAction::SwitchAccount));
    leave.onClick.AddListener(Engine::Bind(this, &RealNameSheet::Act, RealNameSheetAction::Leave));
}

void RealNameSheet::ClearMessage(const std::string&)
{
    if (auto* line = message.Get())
        line->SetText("");
}

void RealNameSheet::SubmitTyped(const std::string&)
{
    Act(RealNameSheetAction::Submit);
}

void RealNameSheet::Show(const RealNameSheetRequest& request, IPlatformScreens::RealNameAnswer answer)
{
    ++m_generation;
    m_answer = std::move(answer);
    SlideIn();
    notice->SetText(fmt::format(
        fmt::runtime(Engine::Tr(
            "根据国家相关规定，游戏用户需使用真实身份信息完成实名认证。{}只保存出生日期用于判断年龄，不保存姓名。")),
        Engine::Tr(request.platformName)));
    // Nothing typed for an earlier request remains. No change event is raised, so ClearMessage
    // does not run.
    for (auto* field : { nameField.Get(), yearField.Get(), monthField.Get(), dayField.Get() })
        field->SetTextWithoutNotify("");
    message->SetText("");
    // When the switch button is hidden, the leave button grows from 480 to 1080 - 2 * 40 = 1000.
    switchAccountButton->gameObject().SetActive(request.showSwitchAccount);
    // Alone, the leave button takes the whole row.
    if (request.showSwitchAccount)
        SheetWidgets::PlaceBoxFromRight(leaveButton->gameObject(), 40, ChoiceRowTop, ChoiceWidth, ChoiceHeight);
    else
        SheetWidgets::PlaceRow(leaveButton->gameObject(), ChoiceRowTop, ChoiceHeight, 40, 40);
}

// The answer is dropped, not called. If the answer itself leads here while Act is calling it, the
// raised generation makes Act return without touching the sheet again. On a sheet that is already
// inactive, SlideOut does nothing.
void RealNameSheet::Hide()
{
    m_answer = nullptr;
    ++m_generation;
    SlideOut();
}

// Passes the numbers on without a calendar check: 2010, 02 and 30 come out as 2010, 2 and 30. A
// field that is gone gives an empty name or 0.
RealNameEntry RealNameSheet::Entry() const
{
    return { nameField ? nameField->GetText() : std::string(), NumberIn(yearField.Get()), NumberIn(monthField.Get()),
        NumberIn(dayField.Get()) };
}

void RealNameSheet::Back()
{
    Act(RealNameSheetAction::Close);
}

void RealNameSheet::Act(RealNameSheetAction action)
{
    if (!m_answer || !IsShown())
        return;
    RealNameSheetAnswer answer { action, {} };
    // For the other actions the entry stays empty, so what was typed is not handed over.
    if (action == RealNameSheetAction::Submit)
        answer.entry = Entry();
    // The answer may show this sheet anew; only the request it answered closes.
    auto respond = m_answer;
    auto generation = m_generation;
    // Called through a local copy, because Show or Hide may replace or clear m_answer during the
    // call and destroy the function that is running.
    std::string problem = respond(answer);
    if (generation != m_generation)
        return;
    if (!problem.empty()) {
        // The answer and the fields are kept, so the player can correct the entry and submit
        // again.
        message->SetText(problem);
        return;
    }
    Hide();
}

}
