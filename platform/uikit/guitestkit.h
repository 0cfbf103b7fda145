#pragma once
// Helpers of the gui tests (header only, with GoogleTest): acting on a modal dialog once it is up,
// and finding a form's controls by their names.

#include <gtest/gtest.h>

#include <QApplication>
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
