#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/ControlEvent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Text.h"

#include <string>

namespace Engine {

// What a field accepts: any text, or the digits 0-9 alone (a year, a day).
enum class InputContentType { Standard, Digits };

// A one-line text box. A click on it takes the focus (one field at a time);
// a press anywhere else, Return, hiding it or DeactivateInputField ends the
// edit and runs onEndEdit. While focused it takes what Input::InputString
// delivers each frame: UTF-8 text (typed, pasted or composed by an input
// method) and Backspace, which removes the last character, however many bytes
// it has. It shows its text in `textComponent` (rich text off: what the player
// types is shown as typed), `placeholder` while empty, and a blinking `caret`
// after the last character while focused. `characterLimit` counts characters
// (code points); 0 is no limit. onValueChanged runs on every change of the
// text, onEndEdit with the text when an edit ends, and then onSubmit when
// Return ended it.
class InputField : public Behaviour, public IPointerDownHandler {
    ENGINE_COMPONENT(InputField, "Engine.InputField")
public:
    bool interactable { true };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Ref<Graphic> caret;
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
    void ApplyTyping(const std::string& typed);
    void UpdateVisuals();
    void PlaceCaret();

    std::string m_text;
    // A press on this field arrived in this frame's input.
    bool m_pressedThisFrame { false };
    float m_caretClock { 0 };
};

}
