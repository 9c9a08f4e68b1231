#pragma once

namespace Engine {

// Whether the storage that keeps the data directory across runs fails to take what is written there. Only
// the browser build has such a storage apart from the files (the data directory is a copy in memory that
// the page brings to the browser's storage), and its page sets this; elsewhere it stays false and a failed
// write is the file's own. Main thread only.
class PersistentStorage {
public:
    static void SetFailing(bool failing) { s_failing = failing; }
    static bool IsFailing() { return s_failing; }

private:
    static inline bool s_failing { false };
};

}
