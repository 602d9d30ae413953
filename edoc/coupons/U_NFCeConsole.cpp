// The console's coupon interface, created with the console's first call.
#include "U_NFCe.h"

edoc::TCupomEDoc &TF_eDoc::Cupons()
{
    if (auto *c = findChild<edoc::TCupomEDoc *>(QStringLiteral("CupomEDoc"), Qt::FindDirectChildrenOnly))
        return *c;
    return *new edoc::TCupomEDoc(this);
}
