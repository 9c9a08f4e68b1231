#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The package's initialisation, in progress. A routine may co_await it. It
// moves one step per frame as it is polled (read the manifest, then check the
// files), so it is never done before a later frame than the one it began in.
class InitializationOperation {
public:
    bool IsDone() const;
    bool Succeeded() const;
    // What failed, when done without success.
    const std::string& Error() const;

private:
    friend class AssetPackage;
    struct State {
        std::vector<std::function<void()>> steps;
        size_t nextStep { 0 };
        int64_t lastFrame { 0 };
        bool done { false };
        std::string error;
    };
    std::shared_ptr<State> m_state;
};

}
