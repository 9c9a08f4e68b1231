/*
 * Lets a player pick a stored account, type a nickname for a new one, or cancel, and hands that
 * choice to a callback. Create builds the widgets once and leaves them hidden; Show then stores
 * the callback, resets the texts and refills the list. The buttons, Return and the back key end in
 * Choose, which calls the callback and either shows the problem text it returns or slides the
 * sheet away. A generation counter, raised by Show and on closing, tells Choose whether the
 * callback opened the sheet for another request.
 */
#include "platform/Screens/LoginSheet.h"

#include "engine/Assets/Language.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "platform/AccountStore.h"
#include "platform/Screens/SheetWidgets.h"

#include <fmt/format.h>

namespace Platform {

namespace {

constexpr float EntryHeight = 150;

}

LoginSheet& LoginSheet::Create(Engine::Scene& scene, Engine::GameObject& parent)
{
    auto& object = SheetWidgets::Object(scene, "LoginSheet", parent);
    auto* sheet = object.AddComponent<LoginSheet>();
    sheet->Build(scene);
    object.SetActive(false);
    return *sheet;
}

void LoginSheet::Build(Engine::Scene& scene)
{
    using Engine::TextAlignment;
    // The frame comes first because the other parts hang from its panel. Rows are placed by top
    // and height: the list spans 254 to 794, the card 820 to 1090, the message 1104 to 1160 and
    // the cancel button 1180 to 1310, which leaves 30 of PanelHeight (1340) below. Changing one
    // height means moving the rows under it.
    auto& panelObject = BuildFrame(scene, PanelHeight);

    auto& logo = SheetWidgets::Avatar(scene, panelObject, "Logo", "", 88);
    SheetWidgets::PlaceBox(logo, 60, 70, 88, 88);
    m_logoInitial = logo.transform().Find("Initial")->gameObject().GetComponent<Engine::Text>();
    auto& logoImage = *logo.GetComponent<Engine::Image>();
    logoImage.gradientTop = SheetPalette::AccentTop;
    logoImage.gradientBottom = SheetPalette::AccentBottom;
    auto& title = SheetWidgets::Label(scene, panelObject, "Header", "", 50, SheetPalette::Ink, TextAlignment::Left);
    title.bold = true;
    title.wrap = false;
    SheetWidgets::PlaceRow(title.gameObject(), 70, 88, 176, 60);
    header = &title;
    auto& subtitle = SheetWidgets::Label(scene, panelObject, "Subtitle",
        Engine::Translatable("选择此设备上的账号登录，或新建一个账号"), 34, SheetPalette::FaintInk);
    SheetWidgets::PlaceRow(subtitle.gameObject(), 176, 50, 60, 60);

    auto& viewport = SheetWidgets::Object(scene, "AccountScroll", panelObject);
    SheetWidgets::PlaceRow(viewport, 254, 540, 40, 40);
    // Transparent, so that a drag between entries still scrolls.
    SheetWidgets::Fill(*viewport.AddComponent<Engine::Image>(), SheetPalette::Clear);
    viewport.AddComponent<Engine::RectMask>();
    auto* scroll = viewport.AddComponent<Engine::ScrollRect>();
    scroll->movementType = Engine::ScrollMovementType::Elastic;
    auto& content = SheetWidgets::Object(scene, "Accounts", viewport);
    SheetWidgets::PlaceRow(content, 0, 0, 0, 0);
    auto* layout = content.AddComponent<Engine::VerticalLayoutGroup>();
    // With entries 150 high, three take 3 * 150 + 2 * 24 = 498 and fit the viewport's 540; a
    // fourth brings 672 and needs scrolling.
    layout->spacing = 24;
    scroll->content = &SheetWidgets::RectOf(content);
    accountScroll = scroll;
    accountList = &SheetWidgets::RectOf(content);
    // The note hangs from the viewport and not from the list, because FillAccounts destroys the
    // list's children.
    auto& note = SheetWidgets::Label(scene, viewport, "EmptyListNote", Engine::Translatable("此设备上还没有账号"), 36,
        SheetPalette::FaintInk, TextAlignment::Center);
    SheetWidgets::Stretch(note.gameObject());
    emptyListNote = &note;

    auto& card = SheetWidgets::Object(scene, "NewAccount", panelObject);
    SheetWidgets::PlaceRow(card, 820, 270, 40, 40);
    SheetWidgets::Fill(*card.AddComponent<Engine::Image>(), SheetPalette::Card, 28);
    auto& cardTitle
        = SheetWidgets::Label(scene, card, "Title", Engine::Translatable("新建账号"), 38, SheetPalette::Ink);
    cardTitle.bold = true;
    SheetWidgets::PlaceRow(cardTitle.gameObject(), 28, 56, 36, 36);
    auto& field = SheetWidgets::Field(scene, card, "loginNicknameField", Engine::Translatable("输入昵称"),
        static_cast<int32_t>(AccountStore::MaximumNicknameLength));
    SheetWidgets::PlaceRow(field.gameObject(), 112, 128, 30, 320);
    nicknameField = &field;
    auto& create = SheetWidgets::MakeButton(
        scene, card, "loginCreateButton", Engine::Translatable("创建并登录"), SheetWidgets::ButtonStyle::Primary, 40);
    // The button takes 260 plus a right margin of 30, so the field's right inset of 320 leaves a
    // gap of 30 between them.
    SheetWidgets::PlaceBoxFromRight(create.gameObject(), 30, 112, 260, 128);
    createButton = &create;

    auto& line
        = SheetWidgets::Label(scene, panelObject, "loginMessage", "", 34, SheetPalette::Error, TextAlignment::Center);
    SheetWidgets::PlaceRow(line.gameObject(), 1104, 56, 60, 60);
    message = &line;

    auto& cancel = SheetWidgets::MakeButton(
        scene, panelObject, "loginCancelButton", Engine::Translatable("取消"), SheetWidgets::ButtonStyle::Secondary);
    SheetWidgets::PlaceRow(cancel.gameObject(), 1180, 130, 40, 40);
    cancelButton = &cancel;

    create.onClick.AddListener(Engine::Bind(this, &LoginSheet::SubmitNickname));
    field.onSubmit.AddListener(Engine::Bind(this, &LoginSheet::SubmitTyped));
    // An answer's message is about the nickname tried; an edit makes it stale.
    field.onValueChanged.AddListener(Engine::Bind(this, &LoginSheet::ClearMessage));
    cancel.onClick.AddListener(Engine::Bind(this, &LoginSheet::Back));
}

void LoginSheet::SubmitNickname()
{
    Choose({ LoginSheetAction::CreateAccount, {}, nicknameField->GetText() });
}

void LoginSheet::SubmitTyped(const std::string&)
{
    SubmitNickname();
}

void LoginSheet::ClearMessage(const std::string&)
{
    if (auto* line = message.Get())
        line->SetText("");
}

void LoginSheet::PickAccount(const std::string& openid)
{
    Choose({ LoginSheetAction::PickAccount, openid, {} });
}

void LoginSheet::Show(const LoginSheetRequest& request, IPlatformScreens::LoginAnswer answer)
{
    // A request still waiting is replaced, and its answer is dropped without being called. The new
    // generation tells a Choose that is still running further up the stack to leave this request
    // alone.
    ++m_generation;
    m_answer = std::move(answer);
    SlideIn();
    // fmt::runtime is needed because the translated pattern is known only at run time; it gets one
    // argument, so a translation must not ask for a second.
    header->SetText(fmt::format(fmt::runtime(Engine::Tr("{} 登录")), Engine::Tr(request.platformName)));
    if (auto* initial = m_logoInitial.Get())
        initial->SetText(SheetWidgets::Initial(Engine::Tr(request.platformName)));
    nicknameField->SetTextWithoutNotify("");
    message->SetText("");
    FillAccounts(request.accounts);
}

std::vector<Engine::Button*> LoginSheet::AccountButtons() const
{
    std::vector<Engine::Button*> buttons;
    auto* list = accountList.Get();
    if (!list)
        return buttons;
    auto& object = list->gameObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        auto& child = object.GetChild(i);
        // A replaced entry may still be among the children after FillAccounts has destroyed it, so
        // it is skipped.
        if (auto* button = child.GetComponent<Engine::Button>(); button && !child.IsDestroyed())
            buttons.push_back(button);
    }
    return buttons;
}

void LoginSheet::FillAccounts(const std::vector<LoginSheetAccount>& accounts)
{
    using Engine::TextAlignment;
    auto& list = accountList->gameObject();
    std::vector<Engine::GameObject*> old;
    for (size_t i = 0; i < list.ChildCount(); ++i)
        old.push_back(&list.GetChild(i));
    for (auto* entry : old)
        Engine::Destroy(entry);

    auto& scene = *gameObject().GetScene();
    int number = 0;
    for (auto& account : accounts) {
        auto& entry = SheetWidgets::Object(scene, fmt::format("loginAccount{}", ++number), list);
        SheetWidgets::RectOf(entry).sizeDelta = { 0, EntryHeight };
        SheetWidgets::Fill(*entry.AddComponent<Engine::Image>(), SheetPalette::Card, 28);
        auto* button = entry.AddComponent<Engine::Button>();
        auto& avatar = SheetWidgets::Avatar(scene, entry, "Avatar", account.nickname, 100);
        SheetWidgets::PlaceBox(avatar, 30, 25, 100, 100);
        auto& name = SheetWidgets::Label(scene, entry, "Nickname", account.nickname, 44, SheetPalette::Ink);
        // A nickname is the player's own text, so it must not be looked up for translation.
        name.translate = false;
        name.wrap = false;
        SheetWidgets::PlaceRow(name.gameObject(), 0, EntryHeight, 160, 100);
        auto& chevron
            = SheetWidgets::Label(scene, entry, "Chevron", "›", 64, SheetPalette::FaintInk, TextAlignment::Center);
        SheetWidgets::PlaceBoxFromRight(chevron.gameObject(), 24, 0, 70, EntryHeight);
        // The openid identifies the choice, so two accounts with the same nickname remain
        // distinct.
        button->onClick.AddListener(Engine::Bind(this, &LoginSheet::PickAccount, account.openid));
    }
    emptyListNote->SetEnabled(accounts.empty());
    // Layout has to run before the scroll position is set, because that position is relative to
    // the height of the new content.
    accountScroll->LayoutContentNow();
    accountScroll->SetVerticalNormalizedPosition(1);
}

void LoginSheet::Back()
{
    // Cancel takes the same path as the other choices, so a non-empty reply keeps the sheet open
    // here too.
    Choose({ LoginSheetAction::Cancel, {}, {} });
}

void LoginSheet::Choose(const LoginSheetChoice& choice)
{
    // A press during the slide out, or after the request was answered, is ignored.
    if (!m_answer || !IsShown())
        return;
    // The answer may show this sheet anew; only the request it answered closes.
    auto answer = m_answer;
    auto generation = m_generation;
    // The call goes through a local copy because a nested Show replaces m_answer, which would
    // destroy the function while it runs. Say generation is 3: a nested Show makes it 4, and the
    // return below leaves the new request's answer and message untouched.
    std::string problem = answer(choice);
    if (generation != m_generation)
        return;
    if (!problem.empty()) {
        // m_answer stays set, so the player can try again.
        message->SetText(problem);
        return;
    }
    m_answer = nullptr;
    ++m_generation;
    SlideOut();
}

}
