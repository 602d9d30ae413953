#include "U_Nota_Avulsa_Situacao.h"

namespace nota_avulsa {

TCamposSituacao RegrasSituacao(const TTiposSituacao &t, const TContextoSituacao &c)
{
    TCamposSituacao r;
    const bool tributado = t.icmsTributacao == 1;
    // A transfer line with an ICMS rate keeps its rate and amount whatever the situation.
    const bool mantemIcmsTransferencia = c.transferenciaIcms && c.icms > 0;

    // 1. ICMS rate and base reduction.
    if (tributado) {
        r.reducao = t.icmsReducao != 0;
        r.zeraReducao = t.icmsReducao == 0;
        r.aliquotaIcms = true;
        r.baseIcmsComplemento = r.valorIcmsComplemento = c.complementar;
    } else {
        r.baseIcmsComplemento = c.complementar;
        r.zeraIcms = !mantemIcmsTransferencia;
    }

    // 2. ICMS substitution.
    if (t.icmsSubstituicao == 1) {
        r.substituicao = true;
        r.zeraSubstituicaoERetido = c.aliquotaIcmsSt <= 0;
        r.modalidadeStDaIcms = true;
        if (tributado) {
            r.substituicaoComplemento = true;
            r.reducaoStComplemento = t.icmsReducao != 0;
            r.zeraReducaoSt = t.icmsReducao == 0;
        } else {
            r.zeraSubstituicaoSemBase = true;
        }
    } else {
        r.zeraSubstituicao = true;
    }

    // 3. IPI.
    if (t.ipiTributacao != 1 || t.ipiAliquotaZero == 1) {
        r.baseIpiComplemento = c.complementar;
        r.zeraIpi = true;
    } else {
        r.ipi = true;
        r.baseIpiComplemento = r.valorIpiComplemento = c.complementar;
    }

    // 4. PIS and COFINS.
    if (c.metodoA) {
        r.situacaoPisCofins = true;
        // Each tax by its kind: taxed with a rate, rate not applicable (base kept) or not taxed.
        auto decide = [](int tipo, int zero, bool &aliquota, bool &zera, bool &zeraBase) {
            if (tipo == 1 && zero == 0) {
                aliquota = true;
                return false;
            }
            zera = true;
            if (tipo == 2 || tipo == 3)
                return false;
            zeraBase = true;
            return true;
        };
        const bool pisSemTributacao = decide(t.pisTributacao, t.pisAliquotaZero, r.aliquotaPis, r.zeraPis, r.zeraBasePis);
        // A PIS situation that is not taxed decides the COFINS with its own kind.
        decide(pisSemTributacao ? t.pisTributacao : t.cofinsTributacao, t.cofinsAliquotaZero, r.aliquotaCofins, r.zeraCofins,
               r.zeraBaseCofins);
    } else if (c.complementar) {
        r.situacaoPisCofins = true;
        r.basePisComplemento = r.baseCofinsComplemento = true;
        r.aliquotaPis = r.valorPisComplemento = t.pisAliquotaZero != 1;
        r.aliquotaCofins = r.valorCofinsComplemento = t.cofinsAliquotaZero != 1;
    }

    // 5. Foreign VAT page (its clearing is that of step 1).
    if (tributado) {
        r.aliquotaIva = true;
        r.baseIvaComplemento = r.valorIva = c.complementar;
    } else {
        r.baseIvaComplemento = c.complementar;
    }

    // 6. A transfer of situation 090 takes its ICMS base, rate and amount as typed.
    r.camposIcmsTransferencia = c.situacaoIcms090 && c.transferenciaIcms;
    return r;
}

}  // namespace nota_avulsa
