#pragma once
// The editor's single-instance rule: one lock per user (in the user's editor folder), held
// while the program runs. A second start finds it taken.

#include <QLockFile>
#include <memory>

class TSpvInstance {
public:
    // Tries to take the lock; Acquired() tells whether this process holds it.
    TSpvInstance();
    bool Acquired() const { return m_acquired; }
    static QString LockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};
