// Steps of the fiscal foot that a form asks by its cells or its RodapeFiscal values.
#include "LeiauteRodapeFiscal.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"

#include <QRegularExpression>

namespace saida {

void LeiauteRodapeFiscal::MotoristaComDocumento()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        " SELECT /*PRG#8163*/ R.SEQUENCIAL_ROMANEIO, R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE"
        "   FROM erp_ven.ROMANEIO R JOIN erp_rh.FUNCIONARIO F ON R.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO"
        "   JOIN erp_ven.ENTIDADE E ON F.ID_ENTIDADE = E.ID_ENTIDADE"
        "  WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(K("SEQUENCIAL_ROMANEIO"));
    q.Open();
    if (q.IsEmpty())
        return;
    Poe("motorista", q.FieldByName(QStringLiteral("NOME_MOTORISTA"))->AsString());
    const QString tipo = q.FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString();
    Poe("motorista_documento", Inscricao(tipo == QLatin1String("J") ? tipo : QStringLiteral("F"),
                                         q.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString().remove(QRegularExpression(QStringLiteral("[^0-9]")))));
}

void LeiauteRodapeFiscal::CelulasCanhoto()
{
    Poe("canhoto_emissao", D("DATA_EMISSAO"));
    Poe("numero_rodape", M("000000", numero));
    SegundoCanhoto();
}

namespace {

// The second stub's list: a product's code, description, net weight, unit price and total.
constexpr Coluna kListaCanhoto[] = {
    ColunaNumero("lista_codigo", "CODIGO_PRODUTO", "#######"),
    ColunaTexto("lista_descricao", "DESCRICAO"),
    ColunaNumero("lista_peso", "PESO_LIQUIDO", "#####.00"),
    ColunaNumero("lista_unitario", "VALOR_UNITARIO", "###,###,##0.00"),
    ColunaNumero("lista_total", "TOTAL_ITEM", "###,###,##0.00"),
};

}  // namespace

void LeiauteRodapeFiscal::SegundoCanhoto()
{
    if (!Tem("lista_codigo"))
        return;
    Poe("canhoto2_cliente", S("NOME_CLIENTE"));
    Poe("canhoto2_romaneio", S("SEQUENCIAL_ROMANEIO") + QLatin1Char('/') + M("000000", numero));
    Poe("canhoto2_emissao", D("DATA_EMISSAO"));
    const Celula &lista = C("lista_codigo");
    int l = lista.linha - 1;
    for (itens.First(); !itens.Eof() && l + 1 < lista.linha + lista.linhas; itens.Next()) {
        ++l;
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().isEmpty())
            PoeColunas(itens, kListaCanhoto, l);
    }
}

}  // namespace saida
