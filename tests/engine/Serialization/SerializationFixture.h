/*
 * Supplies the types and files that the serialization tests work on. Clicker and Panel are
 * components that can refer to each other, and Config is an asset that stands alone in a file; all
 * of them expose their fields through Reflect. Their names must be registered through
 * RegisterTestTypes before a text that mentions them is read. TempFolder gives a test real files
 * on disk, including pictures small enough to build in memory.
 */
#pragma once

#include "engine/Assets/Prefab.h"
#include "engine/Assets/Sprite.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/Serialization/PersistentCalls.h"
#include "engine/Serialization/TypeRegistry.h"
#include "engine/UI/EngineTypes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace SerializationTest {

class Clicker : public Engine::Behaviour {
    ENGINE_COMPONENT(Clicker, "Tests.Clicker")
public:
    Engine::PersistentCalls onClick;
    void Reflect(Engine::Fields& f) { f("onClick", onClick); }
};

struct Reward {
    int32_t gold { 0 };
    std::string label;
    void Reflect(Engine::Fields& f)
    {
        f("gold", gold);
        f("label", label);
    }
};

// Has one field for each kind of value the tests need: a component, an object, two kinds of asset,
// a number and a list of records.
class Panel : public Engine::Behaviour {
    ENGINE_COMPONENT(Panel, "Tests.Panel")
public:
    Engine::Ref<Clicker> button;
    Engine::Ref<Engine::GameObject> target;
    std::shared_ptr<Engine::Sprite> icon;
    std::shared_ptr<Engine::Prefab> popup;
    float speed { 1.5f };
    std::vector<Reward> rewards;
    // The three counters are left out of Reflect, so they are no part of the serialized data; they
    // record what happened to this one instance.
    int hits { 0 };
    int awakeCalls { 0 };
    int enableCalls { 0 };

    void Reflect(Engine::Fields& f)
    {
        f("button", button);
        f("target", target);
        f("icon", icon);
        f("popup", popup);
        f("speed", speed);
        f("rewards", rewards);
    }
    void Hit() { ++hits; }
    // A file binds a method by this string. "Miss" is not bound, so a binding that names it is
    // refused.
    static void RegisterMethods(Engine::ComponentType& type) { Engine::BindMethod<&Panel::Hit>(type, "Hit"); }

protected:
    void Awake() override { ++awakeCalls; }
    void OnEnable() override { ++enableCalls; }
};

struct Config : Engine::Asset {
    // This is the string that the "type" member of an asset's text has to match.
    static constexpr const char* TypeName = "Tests.Config";
    int32_t level { 1 };
    std::shared_ptr<Engine::Sprite> picture;
    std::vector<Reward> rewards;
    void Reflect(Engine::Fields& f)
    {
        f("level", level);
        f("picture", picture);
        f("rewards", rewards);
    }
};

// Fixtures call this before each test, so it runs repeatedly in one process and registration has
// to bear being repeated.
inline void RegisterTestTypes()
{
    Engine::RegisterEngineTypes();
    Engine::TypeRegistry::Register<Clicker>();
    Engine::TypeRegistry::Register<Panel>();
    Engine::TypeRegistry::RegisterAsset<Config>();
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    // The name comes from the running test, so a folder can be made only while a test runs. A test
    // that needs two folders must give them different suffixes, or the second would wipe the
    // first.
    explicit TempFolder(const std::string& suffix = "")
    {
        // Suite, test and process in the name: ctest runs tests of one name in other suites, and other
        // builds' suites, at the same time.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        auto name = std::string("lr-test-") + test->test_suite_name() + "." + test->name() + "-"
            + std::to_string(getpid()) + suffix;
        // Names of parameterized tests contain slashes, which would otherwise turn into nested
        // folders.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }

    const std::filesystem::path& Path() const { return m_path; }

    // Parent folders are made as needed. The stream is a temporary that closes at the end of its
    // statement, so the file is complete when its path is returned.
    std::filesystem::path Write(const std::string& relative, const std::string& contents) const
    {
        auto file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    // A valid PNG header of the given size; enough for Sprite.
    std::filesystem::path WritePng(const std::string& relative, uint32_t width, uint32_t height) const
    {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        // The length is given because the literal starts with zero bytes; without it the string
        // would end at the first one.
        bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
        // PNG stores numbers with the high byte first, so a width of 64 becomes the bytes 0, 0, 0,
        // 0x40.
        for (uint32_t value : { width, height }) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>((value >> shift) & 0xff);
        }
        bytes += std::string("\x08\x06\0\0\0", 5);
        return Write(relative, bytes);
    }

private:
    std::filesystem::path m_path;
};

}
