#pragma once

#include "app/screenflow.h"
#include "base/appcontext.h"
#include "support/fakedialogs.h"

#include <QString>

#include <memory>

// The application's screens as it starts them, on a test's program folder
// and with the scripted dialogs; nothing shown yet.
namespace FlowFixture {

inline std::unique_ptr<ScreenFlow> make(const QString &programFolder, FakeDialogs &dialogs)
{
    AppContext context;
    context.programFolder = programFolder + u'/';
    context.dialogs = &dialogs;
    return std::make_unique<ScreenFlow>(context);
}

} // namespace FlowFixture
