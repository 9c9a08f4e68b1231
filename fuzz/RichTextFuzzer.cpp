// Label texts with tags, and the UTF-8 decoder under them. Every character
// and link must point inside what was parsed.
#include "FuzzSupport.h"
#include "engine/UI/RichText.h"

namespace {

void Check(const Engine::RichText& text)
{
    int count = static_cast<int>(text.characters.size());
    int links = static_cast<int>(text.links.size());
    for (auto& character : text.characters) {
        if (character.utf8.empty())
            Fuzz::Fail("a character without bytes");
        if (character.link < -1 || character.link >= links)
            Fuzz::Fail("a character names a link that is not there");
    }
    for (auto& link : text.links) {
        if (link.firstCharacter < 0 || link.characterCount < 0 || link.firstCharacter + link.characterCount > count)
            Fuzz::Fail("a link reaches outside the characters");
    }
    (void)text.PlainText();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = Fuzz::TextOf(data, size);
    Check(Engine::RichText::Parse(text, Engine::RichText::Markup::Tags));
    auto plain = Engine::RichText::Parse(text, Engine::RichText::Markup::Literal);
    Check(plain);
    // Without tags every byte is shown as written, bad bytes too.
    if (plain.PlainText() != text)
        Fuzz::Fail("text without tags lost or changed bytes");
    size_t offset = 0;
    while (offset < text.size()) {
        size_t before = offset;
        (void)Engine::DecodeUtf8(text, offset);
        if (offset <= before || offset > text.size())
            Fuzz::Fail("DecodeUtf8 did not move forward inside the text");
    }
    return 0;
}
