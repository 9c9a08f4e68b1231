// The account files as the game reads them back: "LocalAccountData.json",
// "NetAccountData.json" and the whole account record. A file that reads must
// also write and read back to the same text, or a save would change on its
// own from one launch to the next.
#include "Account/AccountBean.h"
#include "Account/LocalAccountData.h"
#include "Account/NetAccountData.h"
#include "FuzzSupport.h"
#include "engine/Serialization/JsonRecord.h"

namespace {

template<typename T> void ReadAs(std::string_view text)
{
    T record {};
    if (Engine::JsonRecord::Read(text, "fuzz.json", record).IsError())
        return;
    std::string written = Engine::JsonRecord::Write(record);
    T again {};
    if (auto back = Engine::JsonRecord::Read(written, "written.json", again); back.IsError()) {
        std::fprintf(stderr, "%s\n%s\n", written.c_str(), back.GetError().Message().c_str());
        Fuzz::Fail("a record that was read wrote a file that does not read back");
    }
    if (Engine::JsonRecord::Write(again) != written) {
        std::fprintf(stderr, "%s\n%s\n", written.c_str(), Engine::JsonRecord::Write(again).c_str());
        Fuzz::Fail("a record changed on its way through a file");
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = Fuzz::TextOf(data, size);
    ReadAs<Account::LocalAccountData>(text);
    ReadAs<Account::NetAccountData>(text);
    ReadAs<Account::AccountBean>(text);
    return 0;
}
