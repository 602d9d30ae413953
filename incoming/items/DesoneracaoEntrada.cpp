#include "DesoneracaoEntrada.h"

#include "U_Nota_Avulsa_Impostos.h"

namespace erp::incoming {

void AplicaDesoneracaoICMS(DesoneracaoEntrada &d)
{
    const QString &m = d.metodo;
    const bool metodoM = m == QLatin1String("METODO_M");
    const bool metodoH = m == QLatin1String("METODO_H");
    const bool metodoE = m == QLatin1String("METODO_E");
    const bool metodoOP = m == QLatin1String("METODO_O") || m == QLatin1String("METODO_P");
    const QString codigo = d.codigoAjuste.isEmpty() ? d.codigoAjusteBuscado : d.codigoAjuste;
    const double a = d.aliquota / 100;
    const double simples = a * d.baseIcms;
    auto define = [&](double valor, int motivo, bool comCodigo) {
        d.valorDesoneracao = valor;
        if (valor > 0) {
            d.motivo = motivo;
            if (comCodigo)
                d.codigoAjuste = codigo;
        }
    };
    // The partner: a SUFRAMA registration valid on the entry day, or a public body.
    const bool suframa = !d.suframa.trimmed().isEmpty();
    if (metodoM || metodoH) {
        const bool suframaValida = suframa && d.validadeSuframa && d.dataEntrada.isValid() &&
                                   d.dataEntrada <= *d.validadeSuframa;
        if (suframaValida || d.orgaoPublico) {
            define(simples, d.orgaoPublico && !suframa ? 8 : 7, false);
            return;
        }
    } else if (!(metodoE || (metodoOP && !suframa))) {
        return;
    }
    // The company's own benefit for the situation.
    nota_avulsa::TDesoneracao b;
    b.valorOperacao = d.valorMercadoria;
    b.aliquotaDesoneracao = d.aliquota;
    b.reducaoBaseIcms = d.reducaoIcms;
    b.exigeBeneficio = d.exigeBeneficio;
    b.empresaPossuiBeneficio = d.possuiBeneficio;
    b.codigoTipoTributacao = d.tipoTributacao;
    b.diferimento = d.diferimento;
    b.codigoTipoReducao = d.tipoReducao;
    b.codigoAjuste = codigo;
    b.valorDesoneracao = d.valorDesoneracao;
    b.motivo = d.motivo;
    b.codigoAjusteLinha = d.codigoAjuste;
    // The authority's resolution: any value but 0 under "METODO_M", exactly 1 under the others.
    const bool resolucao = metodoM ? d.possuiResolucao != 0 : d.possuiResolucao == 1;
    const bool elegivel = d.exigeBeneficio && d.aliquota > 0 && d.possuiBeneficio;
    if (metodoM && elegivel && !resolucao) {
        define(simples, 9, false);
        return;
    }
    b.possuiResolucao33 = resolucao ? 1 : 0;
    nota_avulsa::AplicaDesoneracaoBeneficio(b);
    d.valorDesoneracao = b.valorDesoneracao;
    d.motivo = b.motivo;
    d.codigoAjuste = b.codigoAjusteLinha;
}

HabilitacaoDesoneracao HabilitaCamposDesoneracao(bool devolucaoCliente, bool temMotivo, bool empresaExigeBeneficio,
                                                 int regimeEspecial, bool valorLiberado)
{
    HabilitacaoDesoneracao h;
    h.aliquota = (devolucaoCliente && (temMotivo || empresaExigeBeneficio)) || regimeEspecial == 1;
    h.liberacao = h.aliquota;
    h.valor = valorLiberado;
    h.zera = !devolucaoCliente && !temMotivo && regimeEspecial == 0;
    return h;
}

}  // namespace erp::incoming
