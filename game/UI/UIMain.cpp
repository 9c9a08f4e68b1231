/*
 * Polls the daily reward and the achievements every frame and writes to the form only when what
 * they show has changed. Awake finds the child objects, remembers the label's text and hides both
 * marks; Update then relies on what Awake and Start stored. A tap goes through TakeDailyReward,
 * which refreshes the same display through ShowRewardState.
 */
#include "UI/UIMain.h"

#include "Core/CoreComponent.h"
#include "Main.h"
#include "Resource/GameResourceComponent.h"
#include "UI/UIManager.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/Scene.h"

#include <fmt/format.h>

namespace UI {

namespace {

const std::vector<Carousel::CarouselItemData>& BannerEntries()
{
    // A static empty list gives the returned reference something lasting to point at while Main or
    // its carousel config is absent.
    static const std::vector<Carousel::CarouselItemData> none;
    auto main = Main::Instance();
    return main && main->carouselDataConfig ? main->carouselDataConfig->data : none;
}

}

void UIMain::Awake()
{
    // The form is drawn once before Start runs: the strip holds its entries
    // from the start, so that first frame shows the first banner already.
    if (carouselController && carouselController->scrollView)
        carouselController->scrollView->UpdateData(BannerEntries());
    if (dailyRewardButton) {
        auto& button = dailyRewardButton->gameObject();
        if (auto* label = button.Find("Text"))
            m_rewardLabel = label->GetComponent<Engine::Text>();
        // Kept because ShowRewardState overwrites the label and needs this text again when the
        // reward is next due.
        if (m_rewardLabel)
            m_rewardText = m_rewardLabel->GetText();
        m_rewardDueMark = button.Find("DueMark");
        if (m_rewardDueMark)
            m_rewardDueMark->SetActive(false);
        m_rewardClick = dailyRewardButton->onClick.Subscribe(Engine::Bind(this, &UIMain::TakeDailyReward));
    }
    if (achieveButton) {
        m_achieveDueMark = achieveButton->gameObject().Find("DueMark");
        if (m_achieveDueMark)
            m_achieveDueMark->SetActive(false);
    }
}

void UIMain::Start()
{
    if (carouselController)
        carouselController->Init(BannerEntries());
    // Looked up once; while this stays null, Update keeps the achievement mark hidden.
    if (auto* scene = gameObject().GetScene())
        m_achievements = scene->FindObjectOfType<Achieve::AchieveComponent>();
}

void UIMain::Update()
{
    ShowRewardState(CurrentRewardState());
    if (m_achieveDueMark) {
        bool waiting = m_achievements && m_achievements->HasRewardWaiting();
        if (m_achieveDueMark->ActiveSelf() != waiting)
            m_achieveDueMark->SetActive(waiting);
    }
}

UIMain::RewardState UIMain::CurrentRewardState() const
{
    auto resource = Core::CoreComponent::GameResourceComponent();
    auto system = resource ? resource->GetResourceSystem() : nullptr;
    if (!system)
        return RewardState::Unknown;
    return system->IsEnterGameRewardDue() ? RewardState::Due : RewardState::Taken;
}

void UIMain::ShowRewardState(RewardState state)
{
    // The stored state starts as Unknown, which matches what Awake leaves on screen, so nothing is
    // written until the resource system exists.
    if (state == m_shownRewardState)
        return;
    m_shownRewardState = state;
    if (m_rewardDueMark)
        m_rewardDueMark->SetActive(state == RewardState::Due);
    if (m_rewardLabel)
        m_rewardLabel->SetText(state == RewardState::Taken ? RewardTakenText : m_rewardText);
}

void UIMain::TakeDailyReward()
{
    auto resource = Core::CoreComponent::GameResourceComponent();
    auto system = resource ? resource->GetResourceSystem() : nullptr;
    if (!system)
        return;
    // Read once, so the amount granted and the amount in the message agree.
    int32_t gold = resource->enterGameRewardGold;
    // A refused reward ends here, without a message.
    if (!system->TakeEnterGameReward(static_cast<float>(gold)))
        return;
    // Shows the new state at once instead of at the next Update.
    ShowRewardState(CurrentRewardState());
    if (auto* manager = UIManager::Instance())
        manager->OpenMessageUI(fmt::format(fmt::runtime(Engine::Tr(RewardMessageFormat)), gold));
}

}
