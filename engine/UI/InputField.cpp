/*
 * Runs single-line text fields, of which one at a time has the focus, kept in FocusedField. A
 * press, a call or Tab gives the focus through ActivateInputField, and DeactivateInputField ends
 * the edit and raises onEndEdit. While focused, Update hands Input's keystrokes to
 * ApplyKeystrokes, which edits a copy of the text and stores it through Set. The caret counts
 * characters, not bytes, and CharacterOffsets translates between the two. UpdateVisuals then
 * derives label, placeholder, caret and underline from that state, so Input::ProcessFrame has to
 * run before Update.
 */
#include "engine/UI/InputField.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Input.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RichText.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Ref<InputField>& FocusedField()
{
    static Ref<InputField> focused;
    return focused;
}

// Where the start of the characters of `text` lies: the byte offset of each, and the end.
std::vector<size_t> CharacterOffsets(std::string_view text)
{
    // For "aé", three bytes long, this gives 0, 1 and 3. The end is in the list even for empty
    // text, so there is one entry more than characters and a caret after the last one still has an
    // offset.
    std::vector<size_t> offsets;
    size_t offset = 0;
    while (offset < text.size()) {
        offsets.push_back(offset);
        // Called only to move offset past one character; the loop depends on that.
        DecodeUtf8(text, offset);
    }
    offsets.push_back(text.size());
    return offsets;
}

size_t CharacterCount(std::string_view text)
{
    return CharacterOffsets(text).size() - 1;
}

}

InputField* InputField::Focused()
{
    auto* field = FocusedField().Get();
    // A disabled field does not count as focused even while the reference still names it.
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
    // The other field's onEndEdit runs here, before this one takes the focus.
    if (auto* other = Focused())
        other->DeactivateInputField();
    FocusedField() = Ref<InputField>(this);
    m_caret = CharacterCount(m_text);
    m_caretClock = 0;
    UpdateVisuals();
}

void InputField::DeactivateInputField()
{
    // Compares the reference itself rather than asking IsFocused, so that a field no longer active
    // can still give up the focus and raise onEndEdit.
    if (FocusedField().Get() != this)
        return;
    // Let go before the event, so a handler finds the field unfocused and a nested call returns at
    // once.
    FocusedField().Reset();
    UpdateVisuals();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !interactable)
        return;
    // Tells Update that this frame's press landed here. It is set for a field already focused too,
    // or pressing it again would end its edit.
    m_pressedThisFrame = true;
    ActivateInputField();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    // DeactivateInputField returns early for a field without the focus, so the visuals are
    // refreshed here.
    UpdateVisuals();
}

void InputField::Update()
{
    bool pressedHere = m_pressedThisFrame;
    // Cleared whether focused or not, so an old press cannot pass for a later one.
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
    // A field that Tab left this frame has already handed the rest on.
    if (!Input::AreKeystrokesTaken()) {
        // Marked before any edit, so handlers raised by it see the keystrokes as taken, and so
        // does the Update of a field that Tab reaches.
        Input::MarkKeystrokesTaken();
        ApplyKeystrokes(Input::Keystrokes(), 0);
    }
    UpdateVisuals();
}

// Works on a local copy, so a run of keys in one frame raises a single onValueChanged instead of
// one per key. `first` lets a field reached by Tab start behind the keystrokes already used.
void InputField::ApplyKeystrokes(const std::vector<Keystroke>& keystrokes, size_t first)
{
    std::string text = m_text;
    size_t position = std::min(m_caret, CharacterCount(text));
    auto keep = [&] {
        if (text != m_text)
            Set(text, Notify::Yes);
        // Set has moved the caret to the end, so it is placed again here, clamped in case a
        // handler shortened the text.
        m_caret = std::min(position, CharacterCount(m_text));
    };
    for (size_t i = first; i < keystrokes.size(); ++i) {
        const auto& stroke = keystrokes[i];
        // Typing or moving shows the caret steadily while it goes on.
        m_caretClock = 0;
        if (stroke.key == 0) {
            // Moves by the characters accepted, which may be fewer than were typed.
            position += Insert(text, position, stroke.text);
            continue;
        }
        // Worked out anew for each key, since the one before may have changed the text. position
        // never exceeds count, so offsets[position] exists.
        auto offsets = CharacterOffsets(text);
        size_t count = offsets.size() - 1;
        bool control = HasModifier(stroke.modifiers, KeyModifiers::Control);
        bool shift = HasModifier(stroke.modifiers, KeyModifiers::Shift);
        switch (stroke.key) {
        case Input::BackspaceKey:
            if (position > 0) {
                // In "aé" with the caret at 2, this erases from byte 1 for 3 - 1 = 2 bytes, the
                // whole character.
                text.erase(offsets[position - 1], offsets[position] - offsets[position - 1]);
                --position;
            }
            break;
        case Input::DeleteKey:
            // For the last character, position + 1 is the entry for the text's end.
            if (position < count)
                text.erase(offsets[position], offsets[position + 1] - offsets[position]);
            break;
        case Input::LeftKey:
            position = position > 0 ? position - 1 : 0;
            break;
        case Input::RightKey:
            position = std::min(position + 1, count);
            break;
        case Input::HomeKey:
            position = 0;
            break;
        case Input::EndKey:
            position = count;
            break;
        case Input::ReturnKey:
            // Return ends the edit; what was typed before it counts.
            keep();
            // onEndEdit comes before onSubmit, and keystrokes after Return are dropped.
            DeactivateInputField();
            onSubmit.Invoke(m_text);
            return;
        case Input::TabKey:
            // Stored first, because moving the focus raises this field's onEndEdit with m_text.
            keep();
            if (auto* next = MoveFocus(stroke.modifiers)) {
                // When "ab", Tab and "cd" arrive in one frame, "ab" stays here and "cd" goes to
                // the next field.
                next->ApplyKeystrokes(keystrokes, i + 1);
                return;
            }
            break;
        default:
            // Ctrl+V and Shift+Insert paste. Other keys do nothing here, as the characters they
            // type arrive as text strokes.
            if ((control && (stroke.key == 'v' || stroke.key == 'V')) || (shift && stroke.key == Input::InsertKey))
                position += Insert(text, position, Input::ClipboardText());
            break;
        }
    }
    keep();
}

size_t InputField::Insert(std::string& text, size_t at, std::string_view typed) const
{
    auto offsets = CharacterOffsets(text);
    // The limit takes in what the field already holds: with a limit of 5 and 4 characters present,
    // "xyz" adds only "x" and the result is 1.
    std::string accepted = Accepted(typed, offsets.size() - 1);
    text.insert(offsets[std::min(at, offsets.size() - 1)], accepted);
    return CharacterCount(accepted);
}

// Passes over inactive or non-interactable fields along the links, and returns null with the focus
// unmoved when the chain ends or comes round.
InputField* InputField::MoveFocus(KeyModifiers modifiers)
{
    bool backwards = HasModifier(modifiers, KeyModifiers::Shift);
    auto step = [backwards](InputField* field) { return (backwards ? field->previousField : field->nextField).Get(); };
    // A chain of fields may loop; each is tried once.
    std::vector<InputField*> tried { this };
    for (auto* candidate = step(this); candidate; candidate = step(candidate)) {
        if (std::find(tried.begin(), tried.end(), candidate) != tried.end())
            return nullptr;
        tried.push_back(candidate);
        if (candidate->IsActiveAndEnabled() && candidate->interactable) {
            candidate->ActivateInputField();
            return candidate;
        }
    }
    return nullptr;
}

void InputField::ChainForTab(std::initializer_list<InputField*> fields)
{
    std::vector<InputField*> chain(fields);
    for (size_t i = 0; i < chain.size(); ++i) {
        // Tab from the last field comes round to the first, as forms do.
        auto* next = chain[(i + 1) % chain.size()];
        chain[i]->nextField = Ref<InputField>(next);
        next->previousField = Ref<InputField>(chain[i]);
    }
}

std::string InputField::Accepted(std::string_view text, size_t keptCharacters) const
{
    std::string accepted;
    size_t count = keptCharacters;
    size_t offset = 0;
    while (offset < text.size()) {
        // A limit of 0 or less means none.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit))
            break;
        size_t start = offset;
        char32_t character = DecodeUtf8(text, offset);
        if (character < 0x20 || character == 0x7F)
            continue;
        // Refused characters do not count towards the limit: "1a2" with a limit of 2 gives "12".
        if (contentType == InputContentType::Digits && (character < U'0' || character > U'9'))
            continue;
        accepted.append(text.substr(start, offset - start));
        ++count;
    }
    return accepted;
}

void InputField::Set(std::string text, Notify notify)
{
    // Filtered before the comparison, so text that differs only in refused characters changes
    // nothing and raises no event. It replaces everything, hence 0 characters kept.
    text = Accepted(text, 0);
    if (m_text == text)
        return;
    m_text = std::move(text);
    // Text set from outside puts the caret at its end; typing places it after.
    m_caret = CharacterCount(m_text);
    UpdateVisuals();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(m_text);
}

void InputField::RegisterMethods(ComponentType& type)
{
    BindMethod<&InputField::SetText>(type, "SetText");
}

// Changes neither the text nor the caret, so it may be called at any time; each linked part is
// optional.
void InputField::UpdateVisuals()
{
    bool focused = IsFocused();
    static const std::string none;
    const std::string& composition = focused ? Input::CompositionString() : none;
    size_t position = std::min(m_caret, CharacterCount(m_text));
    size_t composed = CharacterCount(composition);
    if (auto* label = textComponent.Get()) {
        // Typed text is shown as it stands, without markup or translation.
        label->richText = false;
        label->translate = false;
        if (composition.empty()) {
            label->SetText(m_text);
        } else {
            // The composition is shown at the caret without entering m_text: "ab" with the caret
            // at 1 and "x" composing reads "axb".
            size_t at = CharacterOffsets(m_text)[position];
            label->SetText(m_text.substr(0, at) + composition + m_text.substr(at));
        }
    }
    if (auto* shown = placeholder.Get())
        shown->SetEnabled(m_text.empty() && composition.empty());
    if (auto* underline = compositionUnderline.Get()) {
        underline->SetEnabled(focused && composed > 0);
        if (focused && composed > 0)
            PlaceUnderline(position, composed);
    }
    if (auto* mark = caret.Get()) {
        // With 0.5 the caret shows for half a second and hides for the next. Zero or less keeps it
        // on and skips the fmod by zero.
        bool blinkOn = caretBlinkSeconds <= 0 || std::fmod(m_caretClock, 2 * caretBlinkSeconds) < caretBlinkSeconds;
        mark->SetEnabled(focused && blinkOn);
        if (focused)
            PlaceCaret(position + composed);
    }
}

void InputField::PlaceCaret(size_t position)
{
    auto* label = textComponent.Get();
    auto* mark = caret.Get();
    auto* markRect = mark ? mark->rectTransform() : nullptr;
    auto* labelRect = label ? label->rectTransform() : nullptr;
    if (!markRect || !labelRect)
        return;
    Rect box = labelRect->WorldRect();
    const TextLayout& layout = label->Layout();
    // Without characters to go by, the caret stands where the alignment would start the text.
    float x = box.x + std::round(box.width * HorizontalFraction(label->alignment));
    float top = 0;
    float height = FontLibrary::Instance().LineHeight(layout.FontSize());
    if (!layout.Lines().empty()) {
        top = layout.Lines().back().top;
        height = layout.Lines().back().height;
    }
    const auto& characters = layout.Characters();
    // The layout may hold fewer characters than the caret position counts.
    position = std::min(position, characters.size());
    if (position > 0) {
        auto& before = characters[position - 1];
        x = box.x + before.box.Right();
        top = before.box.y;
        height = before.box.height;
    } else if (!characters.empty()) {
        auto& after = characters.front();
        x = box.x + after.box.x;
        top = after.box.y;
        height = after.box.height;
    }
    // The caret spans the glyphs' height, not the line's spacing.
    float caretHeight = std::round(static_cast<float>(layout.FontSize()) * 1.15f);
    // Layout offsets run down from the label's top while world y runs up: a top of 100, an offset
    // of 10 and a height of 20 put the centre at 80.
    float centre = box.Top() - top - height / 2;
    Rect parent = markRect->ParentRect();
    markRect->anchorMin = markRect->anchorMax = { 0, 0 };
    markRect->pivot = { 0.5f, 0.5f };
    // The pivot is the centre, so half the width is added to put the caret's left edge at x.
    markRect->anchoredPosition = { x + caretWidth / 2 - parent.x, centre - parent.y };
    markRect->sizeDelta = { caretWidth, caretHeight };
}

void InputField::PlaceUnderline(size_t first, size_t count)
{
    auto* label = textComponent.Get();
    auto* line = compositionUnderline.Get();
    auto* lineRect = line ? line->rectTransform() : nullptr;
    auto* labelRect = label ? label->rectTransform() : nullptr;
    if (!lineRect || !labelRect)
        return;
    const auto& characters = label->Layout().Characters();
    if (first >= characters.size())
        return;
    // The caller passes a count above 0 and first is in range, so the subtraction cannot wrap.
    size_t last = std::min(first + count, characters.size()) - 1;
    Rect box = labelRect->WorldRect();
    float left = box.x + characters[first].box.x;
    float right = box.x + characters[last].box.Right();
    // Just under the glyphs of the composed characters.
    float bottom = box.Top() - characters[first].box.y - characters[first].box.height;
    // A font size of 48 gives 3, and 16 gives the minimum of 2.
    float thickness = std::max(2.0f, std::round(static_cast<float>(label->Layout().FontSize()) / 16));
    Rect parent = lineRect->ParentRect();
    lineRect->anchorMin = lineRect->anchorMax = { 0, 0 };
    lineRect->pivot = { 0, 0 };
    // The pivot is the lower left corner, so taking off the thickness puts the line's upper edge
    // at the glyphs' bottom.
    lineRect->anchoredPosition = { left - parent.x, bottom - thickness - parent.y };
    lineRect->sizeDelta = { right - left, thickness };
}

}
