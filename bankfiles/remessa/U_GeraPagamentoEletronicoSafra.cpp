#include "remessa/U_GeraPagamentoEletronicoSafra.h"

#include "Strings.h"
#include "remessa/FrameArquivoUnico.h"
#include "remessa/SafraRemessa.h"

void GeraPagamentoEletronicoSafra(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles;
    using namespace bankfiles::remessa;
    // Safra's checks are the common ones: a modality must be given.
    GeraArquivoUnico<EscritorSafra>(p, QStringLiteral("7326"), [](const LinhaDados &item) {
        QStringList msgs;
        if (Trim(item.texto(QStringLiteral("modalidade_pagamento"))).isEmpty())
            msgs << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
        return msgs;
    });
}
