#include "document/NewApplet.h"

#include "platform/AppGlobals.h"

std::unique_ptr<TTazuForm> NewAppletDocument()
{
    UpdatingControlsGuard guard;
    auto form = std::make_unique<TTazuForm>();
    form->SetClientSize(130, 110);
    form->Setmodified(false);
    return form;
}

std::unique_ptr<TTazuForm> StartupDocument()
{
    auto form = NewAppletDocument();
    for (int i = 0; i < 4; ++i)
        form->CreateMenuItem();
    form->SetClientSize(105, 130);
    return form;
}
