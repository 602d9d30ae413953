#include "LeiauteDevolucaoPlanta.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "LeiautesDevolucao.h"
#include "TField.h"
#include "TRDprint.h"
#include "U_Devolucao_Nota_Saida.h"
#include "U_ERP_Texto.h"

namespace devolucao {

namespace {

// The returned products and the discounts of the returned invoices, by description.
const QString kItens = QStringLiteral("SELECT * FROM (") + ProdutosDevolvidos() + QStringLiteral("UNION ALL")
                      + QString::fromUtf8(kDescontosDevolvidos)
                      + QStringLiteral(") t ORDER BY descricao_produto, id_devolucao_cliente_nota, id_devolucao_cliente_item");

double Valor(TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsFloat(); }

}  // namespace

void EntregaAPlanta(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    EntregaAPlanta(tela, printer, EmpresaDaTelaOuAviso(*tela));
}

qint64 EmpresaDaTelaOuAviso(TF_Devolucao_Nota_Saida &tela)
{
    try {
        return EmpresaDaTela(tela);
    } catch (const Exception &) {
        MessageBox(QStringLiteral("Nota Fiscal não encontrada para impressão."), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
    }
    return 0;
}

qint64 EmpresaDaTela(TF_Devolucao_Nota_Saida &tela)
{
    TField *id = tela.Q_Devolucao.Active() ? tela.Q_Devolucao.FindField(QStringLiteral("ID_DEVOLUCAO_CLIENTE")) : nullptr;
    return id && !tela.Q_Devolucao.Eof() ? LeiauteDevolucao::EmpresaDaDevolucao(id->AsLargeInt()) : 0;
}

void EntregaAEmpresa(TF_Devolucao_Nota_Saida *tela, TRDprint *printer, qint64 empresa, std::span<const FormaDaEmpresa> formas)
{
    for (const FormaDaEmpresa &f : formas)
        if (f.empresa == empresa) {
            f.imprime(tela, printer);
            Abort();
        }
}

void EntregaAPlanta(TF_Devolucao_Nota_Saida *tela, TRDprint *printer, qint64 empresa)
{
    static constexpr FormaDaEmpresa kPlantas[] = {{4, ImprimeNotaDevolucaoNestorraRanfila}, {5, ImprimeNotaDevolucaoNestorraQuadrelo}};
    EntregaAEmpresa(tela, printer, empresa, kPlantas);
}

LeiauteDevolucaoPlanta::LeiauteDevolucaoPlanta(TF_Devolucao_Nota_Saida &t, TRDprint &printer, const Modelo &m,
                                               std::span<const Asteriscos> a)
    : LeiauteDevolucao(t, printer, m), asteriscos(a)
{
}

void LeiauteDevolucaoPlanta::Cabecalho()
{
    LeiauteDevolucao::Cabecalho();
    Poe("numero_rodape", M("000000", numero));
}

void LeiauteDevolucaoPlanta::Itens()
{
    itens.Close();
    itens.SQL.SetText(kItens);
    itens.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsLargeInt(
        devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
    itens.Open();
    const int capacidade = C("item_codigo").linhas;
    const int observacoes = (int(JuntaLinhas(S("OBSERVACOES")).trimmed().size()) + 140) / 141;
    linha = C("item_codigo").linha - 1;
    naFolha = 0;
    transportado = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        ++naFolha;
        // a full sheet, or the last row that would leave no room for the observations
        if (naFolha > capacidade || (itens.RecNo() == itens.RecordCount() && naFolha + observacoes > capacidade))
            FechaFolha();
        if (F(itens, "CODIGO_PRODUTO").isEmpty()) {
            Poe("texto_descricao", F(itens, "DESCRICAO_PRODUTO").left(40), linha);
            if (Valor(itens, "VALOR_DESCONTO") > 0)
                Poe("texto_total", M("#,0.00;0", Valor(itens, "VALOR_DESCONTO")), linha);
        } else {
            LinhaProduto(itens);
            transportado += Valor(itens, "VALOR_TOTAL_PRODUTO");
        }
    }
}

void LeiauteDevolucaoPlanta::Observacoes()
{
    if (!itens.IsEmpty())  // a return without rows prints no observations
        LeiauteDevolucao::Observacoes();
}

void LeiauteDevolucaoPlanta::Canhoto() { Poe("numero_canhoto", M("000000", numero)); }

// The current line takes the carry-out line; the pending row goes on the next sheet.
void LeiauteDevolucaoPlanta::FechaFolha()
{
    const QString saida = QStringLiteral("A TRANSPORTAR....           ") + M("##,###,##0.00", transportado);
    Poe("transporte_saida", saida, linha);
    const int fim = C("transporte_saida").coluna + int(saida.size());
    for (const Asteriscos &a : asteriscos)
        if (a.linha != linha || a.coluna >= fim)  // the carry-out line stays readable
            rd.Imp(a.linha, a.coluna, QString::fromLatin1(a.texto.data(), qsizetype(a.texto.size())));
    rd.Novapagina();
    Cabecalho();
    linha = C("transporte_entrada").linha;
    Poe("transporte_entrada", QStringLiteral("DE TRANSPORTE....           ") + M("##,###,##0.00", transportado), linha);
    ++linha;
    naFolha = 2;
}

}  // namespace devolucao
