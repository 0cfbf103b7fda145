#pragma once
// Helpers of the gui tests (header only, with GoogleTest): acting on a modal dialog once it is up,
// finding a form's controls by their names, and stand-ins for the programs a window starts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `fn` on the modal dialog that the next call opens, once it is up and active.
inline void OnModal(std::function<void(QWidget*)> fn) {
    QTimer::singleShot(0, [fn] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        // Focus moves only inside the active window.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        fn(w);
    });
}

template <class T> T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A program that writes its arguments one a line into `out`.
inline void MakeStandIn(const QString& path, const QString& out) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(out).toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}
