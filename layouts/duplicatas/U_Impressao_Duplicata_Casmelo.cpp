// Casmelo's printed duplicata: the titles of the invoices of key list 1 (the panel's
// Q_Impressao_Duplicata_Casmelo, falling back to the invoices without titles of a marchant load
// list), one job of RDPrintDup each, the amount converted by the title's index; nothing is
// marked.
#include "Dialogs.h"
#include "IndiceTitulo.h"
#include "LeiauteDuplicata.h"
#include "LeiautesDuplicata.h"
#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_Nota_Faturada.h"

namespace duplicatas {
namespace {
using saida::Alinha;
using saida::Celula;
using saida::Comp12;
using saida::Comp17;
using saida::Normal;

inline constexpr Celula kCasmelo[] = {
    {"data", 7, 1, 39, 25},
    {"rs_nota", 12, 1, 3, 2},
    {"valor_nota", 12, 1, 5, 10, Normal, Alinha::Direita},
    {"nota", 12, 1, 16, 10},
    {"rs", 12, 1, 28, 2},
    {"valor", 12, 1, 30, 10, Normal, Alinha::Direita},
    {"titulo", 12, 1, 41, 12},
    {"vencimento", 12, 1, 53, 10, Comp12},
    {"desconto", 14, 1, 28, 14},
    {"traco", 14, 1, 43, 1, Comp12},
    {"data_desconto", 14, 1, 50, 10, Normal, Alinha::Esquerda, 1},
    {"sem_data_desconto", 14, 1, 50, 1, Comp12, Alinha::Esquerda, 2},
    {"razao_social", 18, 1, 27, 54},
    {"endereco", 19, 1, 27, 54},
    {"praca", 20, 1, 27, 36},
    {"uf", 20, 1, 63, 3, Comp17},
    {"praca2", 21, 1, 27, 36},
    {"cep", 21, 1, 63, 10, Comp17},
    {"documento", 22, 1, 27, 18, Comp17},
    {"inscricao", 22, 1, 59, 25, Comp17},
    {"extenso1", 24, 1, 28, 43},
    {"extenso2", 25, 1, 28, 43},
    {"extenso3", 26, 1, 28, 43},
    {"mora", 30, 1, 27, 5, Normal, Alinha::Direita},
    {"dia", 32, 1, 23, 2},
    {"mes", 32, 1, 29, 2},
    {"ano", 32, 1, 35, 4},
};
static_assert(valido(kPaginaDuplicata, kCasmelo));

const Celula &C(std::string_view nome) { return CelulaDoFormulario(kCasmelo, nome); }

// The factor of the title's index on the invoice's issue date (FatorIndice: 1 for a title in no
// index or in reais; a missing rate stops the run with the message the invoice form gives).
double FatorIndice(TField *titulo)
{
    if (!titulo || titulo->IsNull())
        return 1;
    TQuery indice;
    indice.SQL.SetText(QStringLiteral(
        "SELECT erp_fin.valor_indice(t.codigo_indice, n.data_emissao) AS valor_indice, i.mascara, i.descricao,\n"
        " n.data_emissao, n.nota_saida\n"
        "FROM erp_fin.titulo_receber t\n"
        "JOIN erp_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
        "JOIN erp_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido\n"
        "JOIN erp_mat.nota_saida n ON n.sequencial_pedido = p.sequencial_pedido\n"
        "JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice\n"
        "WHERE t.sequencial_titulo_receber = :p_sequencial_titulo_receber"));
    indice.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsLargeInt(titulo->AsLargeInt());
    indice.Open();
    if (indice.IsEmpty())
        return 1;
    return saida::FatorIndice(indice, Data(indice.FieldByName(QStringLiteral("data_emissao"))),
                              indice.FieldByName(QStringLiteral("nota_saida"))->AsString());
}

}  // namespace
}  // namespace duplicatas

void ImprimeDuplicataCasmelo(TF_Nota_Faturada **painel)
{
    using namespace duplicatas;
    TF_Nota_Faturada &p = **painel;
    TQuery &q = p.Q_Impressao_Duplicata_Casmelo;
    q.Close();
    q.Open();
    if (q.IsEmpty() && RomaneioMarchant(p)) {
        q.Close();
        q.SQL.SetText(p.Q_DuplicataSemTitulo.SQL.Text()
                      + QStringLiteral("\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 0)"
                                       "\norder by nf.nota_saida, numero_titulo"));
        q.Open();
    }
    TRDprint &rd = *p.RDPrintDup;
    auto texto = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    auto valor = [&](const char *c) { return FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QString::fromLatin1(c))->AsFloat()); };
    bool impressas = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const double montante = q.FieldByName(QStringLiteral("valor_duplicata"))->AsFloat()
                                * FatorIndice(q.FindField(QStringLiteral("sequencial_titulo_receber")));
        ExtensoNoPainel(p, montante, PedacosExtensoAsteriscos);

        rd.Abrir();
        rd.Setup();
        const double emissao = q.FieldByName(QStringLiteral("data_emissao"))->AsDateTime();
        Poe(rd, C("data"), DataExtenso(emissao));
        Poe(rd, C("rs_nota"), QStringLiteral("R$"));
        Poe(rd, C("valor_nota"), valor("valor_nota_saida"));
        Poe(rd, C("nota"), texto("nota_saida"));
        Poe(rd, C("rs"), QStringLiteral("R$"));
        Poe(rd, C("valor"), FormatFloat(QStringLiteral(",0.00"), montante));
        Poe(rd, C("titulo"), texto("numero_titulo"));
        Poe(rd, C("vencimento"), VencimentoImpresso(q));
        Poe(rd, C("desconto"), texto("desconto"));
        Poe(rd, C("traco"), QStringLiteral("_"));
        const QString dataDesconto = Data(q.FieldByName(QStringLiteral("data_desconto")));
        if (!dataDesconto.isEmpty())
            Poe(rd, C("data_desconto"), dataDesconto);
        else
            Poe(rd, C("sem_data_desconto"), QStringLiteral("_"));
        Poe(rd, C("razao_social"), texto("razao_social"));
        Poe(rd, C("endereco"), texto("endereco_cobranca"));
        Poe(rd, C("praca"), texto("praca_pagamento"));
        Poe(rd, C("uf"), texto("uf_cobranca") + QLatin1Char(' '));
        Poe(rd, C("praca2"), texto("praca_pagamento"));
        Poe(rd, C("cep"), texto("cep_cobranca"));
        Poe(rd, C("documento"), Documento(texto("cgc"), texto("tipo_pessoa")));
        Poe(rd, C("inscricao"), texto("inscricao_estadual"));
        PoeExtenso(rd, kCasmelo, p);
        Poe(rd, C("mora"), valor("mora_diaria"));
        Poe(rd, C("dia"), FormatDateTime(QStringLiteral("dd"), emissao));
        Poe(rd, C("mes"), FormatDateTime(QStringLiteral("mm"), emissao));
        Poe(rd, C("ano"), FormatDateTime(QStringLiteral("yyyy"), emissao));
        const TResultadoImpressao r = rd.Fechar();
        impressas = impressas || r == TResultadoImpressao::Impresso || r == TResultadoImpressao::VisualizadoEImpresso;
    }
    if (impressas)
        MessageDlg(QStringLiteral("Duplicatas impressas."), mtInformation, {mbOK});
}
