/*
 * Fills a grid of medals from the scene's achievement component and runs the claim button for the
 * medal on show. OnEnable prepares the message panel, then UpdateItemUI matches the pool of items
 * to the beans and shows the first one. An item's onShown callback moves the mark and sets the
 * button up again through ShowClaim. ClaimReward acts on m_shownBean, so ShowClaim has to run
 * whenever another medal is shown.
 */
#include "UI/UIAchieve.h"

#include "Achieve/AchieveProgress.h"
#include "Main.h"
#include "UI/UIManager.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI {

void UIAchieve::Awake()
{
    if (!claimButton)
        return;
    if (auto* label = claimButton->gameObject().Find("Text"))
        m_claimLabel = label->GetComponent<Engine::Text>();
    // Kept because ClaimReward overwrites the label; ShowClaim puts this text back.
    if (m_claimLabel)
        m_claimText = m_claimLabel->GetText();
    m_claimClick = claimButton->onClick.Subscribe(Engine::Bind(this, &UIAchieve::ClaimReward));
    claimButton->gameObject().SetActive(false);
}

void UIAchieve::OnEnable()
{
    _uiAchieveMessage = std::make_shared<UIAchieveMessage>();
    // The panel's badge may still read as the last claim left it: its text before a claim is the first wrapper's.
    _uiAchieveMessage->doneText = m_panelDoneText;
    _uiAchieveMessage->Init(uiAchieveMessageTemp.Get());
    m_panelDoneText = _uiAchieveMessage->doneText;
    // The template is itself the first medal, so it joins the pool once, however often the screen
    // is enabled.
    if (!m_templateAdded) {
        m_templateAdded = true;
        AddItem(uiAchieveItemTemp.Get());
    }
    auto* scene = gameObject().GetScene();
    achieveComponent = scene ? scene->FindObjectOfType<Achieve::AchieveComponent>() : nullptr;
    UpdateItemUI();
}

void UIAchieve::UpdateItemUI()
{
    if (!achieveComponent) {
        ShowClaim(nullptr);
        return;
    }
    auto beans = achieveComponent->achieveListenSystem.achieveBeans;
    size_t count = beans.size();
    size_t size = _achieveItems.size();
    // size is the count before growing, so i >= size picks out just the beans that have no item
    // yet. With 1 item and 3 beans, item 0 is reused and two copies are made, their names ending
    // in 1 and 2.
    if (size < count) {
        for (size_t i = 0; i < count; ++i) {
            if (i >= size) {
                if (!uiAchieveItemTemp)
                    break;
                auto& copy = Engine::Instantiate(*uiAchieveItemTemp, uiAchieveItemTemp->Parent());
                // Scripts click medals by name: the template keeps its own, copies add their index.
                copy.SetName(uiAchieveItemTemp->Name() + std::to_string(_achieveItems.size()));
                AddItem(&copy);
                // The template may be dimmed by now; the copy's earned look is the form's.
                _achieveItems.back()->TakeFormColours(*_achieveItems.front());
            }
            _achieveItems[i]->Enable(beans[i]);
        }
    } else {
        // Surplus items are disabled but stay in the pool for a later, longer list.
        for (size_t i = 0; i < size; ++i) {
            if (i < count)
                _achieveItems[i]->Enable(beans[i]);
            else
                _achieveItems[i]->Disable();
        }
    }
    // Growing stops early without a template, so there can be fewer items than beans; LayoutGrid
    // indexes the pool unchecked.
    LayoutGrid(std::min(count, _achieveItems.size()));
    if (count > 0 && beans[0]) {
        _uiAchieveMessage->Show(*beans[0]);
        MarkShown(_achieveItems.empty() ? nullptr : _achieveItems[0].get());
        ShowClaim(beans[0]);
    } else {
        MarkShown(nullptr);
        ShowClaim(nullptr);
    }
}

void UIAchieve::ShowClaim(std::shared_ptr<Achieve::AchieveBean> bean)
{
    // Stored before the button check, so the shown bean is tracked even on a screen without a
    // button.
    m_shownBean = std::move(bean);
    if (!claimButton)
        return;
    bool claimable = m_shownBean && !m_shownBean->IsGetReward && Achieve::IsAchieved(*m_shownBean);
    // Undoes what a claim on the medal shown before left behind: the claimed text and the disabled
    // button.
    if (m_claimLabel)
        m_claimLabel->SetText(m_claimText);
    claimButton->interactable = true;
    claimButton->gameObject().SetActive(claimable);
}

void UIAchieve::ClaimReward()
{
    auto main = Main::Instance();
    if (!m_shownBean || !achieveComponent || !main)
        return;
    // A refused claim leaves the label, the marks and the panel as they were.
    if (!achieveComponent->ClaimReward(*m_shownBean, *main->UserData))
        return;
    if (m_claimLabel)
        m_claimLabel->SetText(ClaimedText);
    // The button stays visible with the claimed text until ShowClaim next runs.
    if (claimButton)
        claimButton->interactable = false;
    for (auto& item : _achieveItems) {
        if (item->_bean == m_shownBean)
            item->UpdateMarks();
    }
    if (_uiAchieveMessage)
        _uiAchieveMessage->Show(*m_shownBean);
    if (auto* manager = UIManager::Instance())
        manager->OpenMessageUI(ClaimMessage(*m_shownBean));
}

// Gives one line for each gold or physical reward, with no trailing newline, and an empty string
// when there is neither.
std::string UIAchieve::ClaimMessage(const Achieve::AchieveBean& bean)
{
    std::string message;
    for (auto& reward : bean.Rewards) {
        const char* format = reward.Name == Achieve::AchieveComponent::GoldRewardName ? GoldPaidFormat
            : reward.Name == Achieve::AchieveComponent::PhysicalRewardName            ? PhysicalPaidFormat
                                                                                      : nullptr;
        // What is not paid is not announced: the log names it.
        if (!format)
            continue;
        message += (message.empty() ? "" : "\n") + fmt::format(fmt::runtime(Engine::Tr(format)), reward.Value);
    }
    return message;
}

// _uiAchieveMessage must already exist, as the item receives it in Init; OnEnable therefore
// creates it before adding the template.
void UIAchieve::AddItem(Engine::GameObject* target)
{
    auto item = std::make_shared<UIAchieveItem>();
    item->unearnedTint = unearnedTint;
    item->Init(target, _uiAchieveMessage);
    // The items may outlive the screen's component: they reach it through a Ref.
    item->onShown = Engine::Bind(this, &UIAchieve::OnItemShown);
    _achieveItems.push_back(std::move(item));
}

void UIAchieve::OnItemShown(UIAchieveItem& shown)
{
    MarkShown(&shown);
    ShowClaim(shown._bean);
}

// Compares addresses, so at most one item ends up marked; null clears every mark.
void UIAchieve::MarkShown(const UIAchieveItem* shown)
{
    for (auto& item : _achieveItems)
        item->SetShown(item.get() == shown);
}

void UIAchieve::LayoutGrid(size_t shownCount)
{
    if (gridColumns <= 0 || !uiAchieveItemTemp)
        return;
    auto* templateRect = dynamic_cast<Engine::RectTransform*>(&uiAchieveItemTemp->transform());
    if (!templateRect)
        return;
    // Read once and kept as the grid's origin, because the template is also item 0 and is placed
    // by the loop below.
    if (!m_firstCellPosition)
        m_firstCellPosition = templateRect->anchoredPosition;
    auto columns = static_cast<size_t>(gridColumns);
    for (size_t i = 0; i < shownCount; ++i) {
        auto& target = _achieveItems[i]->_target;
        auto* rect = target ? dynamic_cast<Engine::RectTransform*>(&target->transform()) : nullptr;
        if (!rect)
            continue;
        rect->anchorMin = templateRect->anchorMin;
        rect->anchorMax = templateRect->anchorMax;
        // Fills row by row, with y falling as rows go down: with 4 columns, item 5 lands in column
        // 1, row 1, one pitch right of the first cell and one below it.
        rect->anchoredPosition = { m_firstCellPosition->x + static_cast<float>(i % columns) * gridCellPitch.x,
            m_firstCellPosition->y - static_cast<float>(i / columns) * gridCellPitch.y };
    }
    auto* content = dynamic_cast<Engine::RectTransform*>(templateRect->Parent());
    if (!content)
        return;
    // Rounds up, so a part-filled row counts: 9 medals in 4 columns give (9 + 3) / 4 = 3 rows.
    size_t rows = (shownCount + columns - 1) / columns;
    // The first cell's negative y is the space above it: y = -60, 3 rows, pitch 100 and bottom
    // space 80 give 60 + 200 + 80 = 340. No rows is handled apart, since rows - 1 would wrap
    // around in size_t.
    float height
        = rows == 0 ? 0 : -m_firstCellPosition->y + static_cast<float>(rows - 1) * gridCellPitch.y + gridBottomSpace;
    content->SetSize({ content->Size().x, std::max(height, 0.0f) });
}

}
