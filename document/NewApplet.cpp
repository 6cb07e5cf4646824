/*
 * Builds the starting designs: a fresh form with its client size set and both modification flags
 * cleared, and a startup design that adds four buttons to it.
 */
#include "document/NewApplet.h"

std::unique_ptr<TTazuForm> NewAppletDocument()
{
    auto form = std::make_unique<TTazuForm>();
    form->SetClientSize(130, 110);
    form->Setmodif(false);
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
