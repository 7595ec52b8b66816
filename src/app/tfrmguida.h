#pragma once

#include "appcontext.h"

#include <QDialog>

// Guide dialog (placeholder until the guide is built).
class TfrmGuida final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmGuida)

public:
    TfrmGuida(const AppContext &context, QWidget *parent);

    // Opens a fresh guide dialog owned by `parent` on one topic, modally.
    static void showTopic(const AppContext &context, QWidget *parent, HelpTopic topic);

private:
    AppContext m_context;
};
