/*
 * Runs the edit of a one-line text box from press to finish. A press or ActivateInputField stores
 * the field in one shared focus reference, and Update then checks each frame whether the edit goes
 * on and feeds that frame's typing through the filter into m_text. Update relies on the input
 * phase having run earlier in the frame, since the press flag and the typed string come from
 * there. Text changes go through Set, which filters, redraws and then notifies.
 */
#include "engine/UI/InputField.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Input.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RichText.h"

#include <cmath>

namespace Engine {

namespace {

// One reference shared by all fields, which is what limits the focus to one at a time.
Ref<InputField>& FocusedField()
{
    static Ref<InputField> focused;
    return focused;
}

// Where the start of the characters of `text` lies: the byte offset of each, and the end.
std::vector<size_t> CharacterOffsets(std::string_view text)
{
    // For "aé" this gives 0, 1, 3, as é takes two bytes. The end is included, so the size less one
    // is the character count, and empty text gives just 0.
    std::vector<size_t> offsets;
    size_t offset = 0;
    while (offset < text.size()) {
        offsets.push_back(offset);
        DecodeUtf8(text, offset);
    }
    offsets.push_back(text.size());
    return offsets;
}

}

InputField* InputField::Focused()
{
    auto* field = FocusedField().Get();
    // A field that is hidden or disabled while still stored here counts as unfocused.
    return field && field->IsActiveAndEnabled() ? field : nullptr;
}

bool InputField::IsFocused() const
{
    return Focused() == this;
}

void InputField::ActivateInputField()
{
    if (IsFocused() || !IsActiveAndEnabled() || !interactable)
        return;
    // The other field must end its edit while it still holds the reference, or its
    // DeactivateInputField would return early and skip onEndEdit.
    if (auto* other = Focused())
        other->DeactivateInputField();
    FocusedField() = Ref<InputField>(this);
    m_caretClock = 0;
    UpdateVisuals();
}

void InputField::DeactivateInputField()
{
    // Tests the stored reference, not IsFocused, so that a field which has just become inactive
    // can still end its edit.
    if (FocusedField().Get() != this)
        return;
    // Released before the event runs, so a handler sees this field unfocused and may focus
    // another.
    FocusedField().Reset();
    UpdateVisuals();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !interactable)
        return;
    // Set even when the field already has the focus, or Update would take the press for one made
    // elsewhere.
    m_pressedThisFrame = true;
    ActivateInputField();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    UpdateVisuals();
}

void InputField::Update()
{
    // Cleared before any return, so a press counts for one Update and no later one.
    bool pressedHere = m_pressedThisFrame;
    m_pressedThisFrame = false;
    if (!IsFocused()) {
        UpdateVisuals();
        return;
    }
    // Input has run by now: a press this frame that did not land here went elsewhere.
    if (Input::GetPointerDown() && !pressedHere) {
        DeactivateInputField();
        return;
    }
    if (!interactable) {
        DeactivateInputField();
        return;
    }
    m_caretClock += Time::UnscaledDeltaTime();
    ApplyTyping(Input::InputString());
    UpdateVisuals();
}

void InputField::ApplyTyping(const std::string& typed)
{
    // Edits a copy, so a frame's typing raises at most one onValueChanged; "a" followed by
    // Backspace raises none.
    std::string text = m_text;
    size_t offset = 0;
    while (offset < typed.size()) {
        size_t start = offset;
        char32_t character = DecodeUtf8(typed, offset);
        if (character == U'\b') {
            auto offsets = CharacterOffsets(text);
            // The last entry but one is where the last character starts. For "aé" the offsets are
            // 0, 1, 3, so erasing from 1 leaves "a"; empty text has one entry and stays as it is.
            if (offsets.size() > 1)
                text.erase(offsets[offsets.size() - 2]);
        } else if (character == U'\n') {
            // Return ends the edit; what was typed before it counts.
            Set(std::move(text), Notify::Yes);
            // Comes after Set so that onEndEdit gets the final text, and before onSubmit. Anything
            // typed after Return in the same frame is dropped.
            DeactivateInputField();
            onSubmit.Invoke(m_text);
            return;
        } else {
            // Each character is offered alone, with the count of those already there so that the
            // limit covers the whole text.
            text += Accepted(std::string_view(typed).substr(start, offset - start), CharacterOffsets(text).size() - 1);
        }
    }
    if (text != m_text) {
        // Typing goes on from here; the caret shows steadily while it does.
        m_caretClock = 0;
        Set(std::move(text), Notify::Yes);
    }
}

std::string InputField::Accepted(std::string_view text, size_t keptCharacters) const
{
    std::string accepted;
    size_t count = keptCharacters;
    size_t offset = 0;
    while (offset < text.size()) {
        // Refused characters do not use up the limit: Digits with a limit of 4 turns "12a345" into
        // "1234".
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit))
            break;
        size_t start = offset;
        char32_t character = DecodeUtf8(text, offset);
        if (character < 0x20 || character == 0x7F)
            continue;
        if (contentType == InputContentType::Digits && (character < U'0' || character > U'9'))
            continue;
        accepted.append(text.substr(start, offset - start));
        ++count;
    }
    return accepted;
}

void InputField::Set(std::string text, Notify notify)
{
    text = Accepted(text, 0);
    // Setting the same text again raises no event, so a handler that writes the value back does
    // not loop.
    if (m_text == text)
        return;
    m_text = std::move(text);
    UpdateVisuals();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(m_text);
}

void InputField::RegisterMethods(ComponentType& type)
{
    BindMethod<&InputField::SetText>(type, "SetText");
}

void InputField::UpdateVisuals()
{
    if (auto* label = textComponent.Get()) {
        label->richText = false;
        label->SetText(m_text);
    }
    if (auto* shown = placeholder.Get())
        shown->SetEnabled(m_text.empty());
    if (auto* mark = caret.Get()) {
        bool focused = IsFocused();
        // With 0.5 the caret shows while the clock is in 0 to 0.5 and hides from 0.5 to 1. Testing
        // for zero first also keeps it out of the division.
        bool blinkOn = caretBlinkSeconds <= 0 || std::fmod(m_caretClock, 2 * caretBlinkSeconds) < caretBlinkSeconds;
        mark->SetEnabled(focused && blinkOn);
        if (focused)
            PlaceCaret();
    }
}

void InputField::PlaceCaret()
{
    auto* label = textComponent.Get();
    auto* mark = caret.Get();
    auto* markRect = mark ? mark->rectTransform() : nullptr;
    auto* labelRect = label ? label->rectTransform() : nullptr;
    if (!markRect || !labelRect)
        return;
    Rect box = labelRect->WorldRect();
    const TextLayout& layout = label->Layout();
    // With no characters the caret stands where the alignment puts empty text; the last character,
    // if there is one, replaces this below.
    float x = box.x + std::round(box.width * HorizontalFraction(label->alignment));
    float top = 0;
    float height = FontLibrary::Instance().LineHeight(layout.FontSize());
    if (!layout.Lines().empty()) {
        top = layout.Lines().back().top;
        height = layout.Lines().back().height;
    }
    if (!layout.Characters().empty()) {
        auto& last = layout.Characters().back();
        x = box.x + last.box.Right();
        top = last.box.y;
        height = last.box.height;
    }
    // The caret spans the glyphs' height, not the line's spacing.
    float caretHeight = std::round(static_cast<float>(layout.FontSize()) * 1.15f);
    // The layout measures down from the top of the box while the canvas has y up, hence the
    // subtraction.
    float centre = box.Top() - top - height / 2;
    Rect parent = markRect->ParentRect();
    // Anchoring to the parent's lower left corner makes anchoredPosition a plain offset from it
    // and sizeDelta the exact size, whatever anchors the caret had.
    markRect->anchorMin = markRect->anchorMax = { 0, 0 };
    markRect->pivot = { 0.5f, 0.5f };
    markRect->anchoredPosition = { x + caretWidth / 2 - parent.x, centre - parent.y };
    markRect->sizeDelta = { caretWidth, caretHeight };
}

}
