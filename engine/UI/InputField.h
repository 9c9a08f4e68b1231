#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/ControlEvent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Input.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Text.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Engine {

// What a field accepts: any text, or the digits 0-9 alone (a year, a day).
enum class InputContentType { Standard, Digits };

// A one-line text box. A click on it takes the focus (one field at a time);
// a press anywhere else, Return, Tab, hiding it or DeactivateInputField ends
// the edit and runs onEndEdit. While focused it takes this frame's
// Input::Keystrokes: UTF-8 text (typed, or an input method's result) goes in
// at the caret; Backspace and Delete remove the character before / after it,
// however many bytes it has; Left, Right, Home and End move it; Ctrl+V and
// Shift+Insert paste the clipboard's text; Tab and Shift+Tab move the focus
// to `nextField` / `previousField`, which takes the rest of the frame's keys.
// An input method's composition shows at the caret, underlined by
// `compositionUnderline`, and is never part of the text. It shows its text in
// `textComponent` (rich text off: what the player types is shown as typed),
// `placeholder` while empty, and a blinking `caret` while focused.
// `characterLimit` counts characters (code points); 0 is no limit.
// onValueChanged runs on every change of the text, onEndEdit with the text
// when an edit ends, and then onSubmit when Return ended it.
class InputField : public Behaviour, public IPointerDownHandler {
    ENGINE_COMPONENT(InputField, "Engine.InputField")
public:
    bool interactable { true };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Ref<Graphic> caret;
    Ref<Graphic> compositionUnderline;
    Ref<InputField> nextField;
    Ref<InputField> previousField;
    int32_t characterLimit { 0 };
    InputContentType contentType { InputContentType::Standard };
    // Seconds the caret is shown, then hidden, in turn; 0 keeps it shown.
    float caretBlinkSeconds { 0.5f };
    float caretWidth { 4 };
    ControlEvent<std::string> onValueChanged;
    ControlEvent<std::string> onEndEdit;
    ControlEvent<std::string> onSubmit;

    void Reflect(Fields& f)
    {
        f("interactable", interactable);
        f("text", m_text);
        f("textComponent", textComponent);
        f("placeholder", placeholder);
        f("caret", caret);
        f("compositionUnderline", compositionUnderline);
        f("nextField", nextField);
        f("previousField", previousField);
        f("characterLimit", characterLimit);
        f("contentType", contentType);
        f("caretBlinkSeconds", caretBlinkSeconds);
        f("caretWidth", caretWidth);
        f("onValueChanged", onValueChanged.persistentCalls);
        f("onEndEdit", onEndEdit.persistentCalls);
        f("onSubmit", onSubmit.persistentCalls);
    }

    const std::string& GetText() const { return m_text; }
    // Takes what the content type and the limit allow of `text`.
    void SetText(std::string text) { Set(std::move(text), Notify::Yes); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), Notify::No); }

    // Where the caret stands, in characters from the start.
    size_t CaretPosition() const { return m_caret; }
    // Links the fields in this order for Tab (forwards) and Shift+Tab (backwards).
    static void ChainForTab(std::initializer_list<InputField*> fields);

    bool IsFocused() const;
    // Takes the focus, ending another field's edit.
    void ActivateInputField();
    void DeactivateInputField();
    // The field that has the focus, or null. The window keeps the system's
    // text input (and input method) on while there is one.
    static InputField* Focused();

    static void RegisterMethods(ComponentType& type);

    void OnPointerDown(PointerEventData& eventData) override;

protected:
    void OnEnable() override { UpdateVisuals(); }
    void OnDisable() override;
    void Update() override;

private:
    enum class Notify { No, Yes };
    void Set(std::string text, Notify notify);
    // The part of `text` the field accepts, within the limit.
    std::string Accepted(std::string_view text, size_t keptCharacters) const;
    // Applies the keystrokes from `first` on; Tab hands what follows it to the next field.
    void ApplyKeystrokes(const std::vector<Keystroke>& keystrokes, size_t first);
    // Puts what the field accepts of `typed` into `text` at character `at`; returns how many characters went in.
    size_t Insert(std::string& text, size_t at, std::string_view typed) const;
    // Moves the focus along the Tab chain, skipping fields that cannot take it; null when none does.
    InputField* MoveFocus(KeyModifiers modifiers);
    void UpdateVisuals();
    void PlaceCaret(size_t position);
    void PlaceUnderline(size_t first, size_t count);

    std::string m_text;
    size_t m_caret { 0 };
    // A press on this field arrived in this frame's input.
    bool m_pressedThisFrame { false };
    float m_caretClock { 0 };
};

}
