#pragma once
// The batch core's questions and notices as message boxes over the editor's window.

#include "core/tuanswerer.h"

class QWidget;

class TSpvAnswerer : public TUAnswerer {
public:
    explicit TSpvAnswerer(QWidget* owner) : m_owner(owner) {}
    bool Ask(int id, const QString& text) override;
    void Tell(int id, const QString& text) override;

private:
    QWidget* m_owner;
};
