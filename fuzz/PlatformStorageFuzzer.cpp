// The files the program reads back from its data directory at start: the
// platform's accounts.json, login.json, identities.json and backend-user.json,
// StoredSettings.json, and the --platform-config file. Each input is written
// as every one of them, so one input can reach all four platform readers at
// once; the services are then used as the game uses them after a restart.
#include "FuzzSupport.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/StoredSettings.h"
#include "platform/PlatformSdk.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

// Made once per process and shared by every input; its contents are wiped before each one.
std::filesystem::path dataDirectory;

// Does not create folders, so the parent must exist. A failed write aborts the run, as the readers
// would otherwise be tested without the input.
void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out)
        Fuzz::Fail("cannot write the fuzz input into the data directory");
}

// The players the input names as verified, so the stored dates of birth are used.
using Identity = Platform::AgeVerificationService::Identity;

// Reads the input as identities.json would be read, but keeps only the names. Anything of the
// wrong shape is skipped, so malformed input gives fewer players or none.
std::vector<std::pair<std::string, Identity>> StoredPlayers(std::string_view text)
{
    std::vector<std::pair<std::string, Identity>> players;
    // The last argument turns parse exceptions off: bad text comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("identities") || !json["identities"].is_array())
        return players;
    for (auto& entry : json["identities"]) {
        if (!entry.is_object() || !entry.contains("user") || !entry["user"].is_string())
            continue;
        auto key = entry["user"].get<std::string>();
        // The prefix picks the kind of identity and is cut off by its length: "platform:ann"
        // becomes "ann" as a PlatformAccount, "user:7" becomes "7" as a BackendUser. Other keys
        // are left out.
        if (key.starts_with("platform:"))
            players.emplace_back(key.substr(9), Identity::PlatformAccount);
        else if (key.starts_with("user:"))
            players.emplace_back(key.substr(5), Identity::BackendUser);
    }
    return players;
}

// Runs the queued main thread work once, then collects the result if the task has finished. A
// PlatformError is an accepted answer to bad files; any other exception leaves the fuzz target and
// counts as a finding.
template<typename T> void Settle(Engine::Task<T> task)
{
    Engine::MainThreadQueue::Drain();
    if (!task.IsDone())
        return;
    try {
        (void)task.GetResult();
    } catch (const Platform::PlatformError&) {
    }
}

void UsePlatform(std::string_view text)
{
    using Platform::PlatformSettings;
    // A fixed clock makes an input behave the same on every run, whatever the day or hour.
    Platform::LocalDateTime now {
        std::chrono::year_month_day { std::chrono::year(2024), std::chrono::month(5), std::chrono::day(3) }, 20, 30, 0
    };
    Platform::PlatformSdk sdk(PlatformSettings::Defaults(), dataDirectory, [now] { return now; });

    auto& login = sdk.GetLoginService();
    login.Init(PlatformSettings::DefaultClientId);
    Settle(login.GetStoredProfile());
    Settle(login.GetStoredAccessToken());
    Settle(login.FetchProfile());

    auto& backend = sdk.GetBackendUserService();
    backend.Init({ PlatformSettings::DefaultClientId, PlatformSettings::DefaultClientToken,
        PlatformSettings::DefaultServerUrl });
    Settle(backend.GetCurrentUser());

    auto& verification = sdk.GetAgeVerificationService();
    verification.Init({ "fuzz", false }, [](int, std::string) {});
    // Each stored player goes through a whole session, one after another on the same service, so
    // state left by one player is there when the next one starts.
    for (auto& [player, identity] : StoredPlayers(text)) {
        verification.StartVerification(player, identity);
        (void)verification.AgeRange();
        verification.EnterGame();
        sdk.Update();
        verification.LeaveGame();
    }
    // Drained while `sdk` still exists, since queued work may refer to its services.
    Engine::MainThreadQueue::Drain();
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    // Memory-backed when the machine has it: every input is four small files.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0
        ? std::filesystem::path("/dev/shm")
        : std::filesystem::temp_directory_path();
    // mkdtemp replaces the X's in this very string, so it has to be writable and is read only
    // after the call.
    std::string pattern = (base / "luckyreels-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        Fuzz::Fail("cannot make a data directory");
    dataDirectory = pattern;
    // Registered after `dataDirectory` was constructed, so at exit it runs before that path is
    // destroyed.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = Fuzz::TextOf(data, size);
    std::error_code ignored;
    // Starts from an empty directory, so that nothing the services saved for the previous input
    // can change this one's result. The folder itself goes too, and create_directories below makes
    // it again before the first write.
    std::filesystem::remove_all(dataDirectory, ignored);
    auto platformFolder = dataDirectory / Platform::PlatformStorage::FolderName;
    std::filesystem::create_directories(platformFolder);
    for (const char* name : { Platform::AccountStore::FileName, Platform::LoginService::FileName,
             Platform::AgeVerificationService::FileName, Platform::BackendUserService::FileName })
        WriteFile(platformFolder / name, text);
    WriteFile(dataDirectory / Engine::StoredSettings::FileName, text);
    WriteFile(dataDirectory / "platform-config.json", text);

    UsePlatform(text);

    // Opened only after the platform has finished with the directory. The same key is read as a
    // number and as a string, so at least one read may meet a value of another type.
    Engine::StoredSettings::Open(dataDirectory);
    (void)Engine::StoredSettings::GetInt("PrivacyAccepted");
    (void)Engine::StoredSettings::GetString("PrivacyAccepted");
    Engine::StoredSettings::Close();

    (void)Platform::PlatformSettings::Load(
        dataDirectory / "platform-config.json", [](const char*) { return std::nullopt; });
    // The queue outlives this call; work left in it must not run during the next input.
    Engine::MainThreadQueue::Clear();
    return 0;
}
