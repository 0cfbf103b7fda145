#include "window/tspvinstance.h"

#include "apptools/appfolders.h"

TSpvInstance::TSpvInstance() : m_lock(std::make_unique<QLockFile>(LockPath())) {
    // A lock left by a program that died is taken over (QLockFile checks the owner's pid).
    m_acquired = m_lock->tryLock(0);
}

QString TSpvInstance::LockPath() {
    return KT_GetEditorDataDir() + QStringLiteral("/graviktools76814379435.lock");
}
