// Valdrino's printed duplicata: the open titles of key list 2, one job of the panel's RDPrintDup
// each, with the special conditions asked once per call, the rural property's address of a
// point-of-sale sale and the title's observations; a title is marked printed when its printer
// dialog was confirmed and the job went to the printer.
#include "Dialogs.h"
#include "LeiauteDuplicata.h"
#include "LeiautesDuplicata.h"
#include "DateTime.h"
#include "Format.h"
#include "Rotinas.h"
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

inline constexpr Celula kValdrino[] = {
    {"data", 7, 1, 56, 25},
    {"mes", 9, 1, 7, 9},
    {"ano", 9, 1, 22, 4},
    {"titulo", 11, 1, 29, 15, Comp17},
    {"rs", 11, 1, 38, 2},
    {"valor", 11, 1, 41, 10, Normal, Alinha::Direita},
    {"titulo2", 11, 1, 53, 15, Comp17},
    {"vencimento", 11, 1, 62, 10, Comp12},
    {"abatimento", 13, 1, 36, 77, Comp17, Alinha::Esquerda, 1},
    {"desconto", 13, 1, 38, 14, Normal, Alinha::Esquerda, 2},
    {"data_desconto", 13, 1, 60, 10, Normal, Alinha::Esquerda, 2},
    {"condicoes", 14, 1, 38, 73, Comp17},
    {"razao_social", 15, 1, 39, 42},
    {"endereco", 16, 1, 39, 42},
    {"cidade", 17, 1, 39, 27},
    {"cep", 17, 1, 66, 18, Comp17},
    {"uf", 17, 1, 77, 3, Comp17},
    {"praca", 18, 1, 39, 70, Comp17},
    {"bairro", 19, 1, 39, 50, Comp17},
    {"documento", 20, 1, 39, 18, Comp17},
    {"inscricao", 20, 1, 66, 25, Comp17},
    {"extenso1", 22, 1, 38, 43},
    {"extenso2", 23, 1, 38, 43},
    {"extenso3", 24, 1, 38, 43},
    {"dia_saida", 31, 1, 29, 2},
    {"especie", 32, 1, 29, 52},
    {"representante", 33, 1, 29, 52},
    // The observation rows, one a line from line 13 down.
    {"observacao1", 13, 24, 2, 3},
    {"observacao2", 13, 24, 5, 8},
    {"observacao3", 13, 24, 13, 4},
    {"observacao4", 13, 24, 17, 10, Normal, Alinha::Direita},
};
static_assert(valido(kPaginaDuplicata, kValdrino));

const Celula &C(std::string_view nome) { return CelulaDoFormulario(kValdrino, nome); }

const char kSelecao[] =
    "select titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao,\n"
    " CASE WHEN c.impressao_vencimento_fat = 'O' THEN titulo.data_vencimento_original ELSE titulo.data_vencimento END AS data_vencimento,\n"
    " titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao AS descricao_especie_cobranca,\n"
    " cli.razao_social, concat(cli.endereco, ' ', cli.numero) AS endereco, cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual,\n"
    " concat(cli.endereco_cobranca, ' ', cli.numero_cobranca, CASE WHEN cli.cep_cobranca IS NULL THEN '' ELSE ' - CEP.' || cli.cep_cobranca END,\n"
    "  CASE WHEN cli.cidade_cobranca IS NULL THEN '' ELSE ' - ' || cli.cidade_cobranca END,\n"
    "  CASE WHEN cli.uf_cobranca IS NULL THEN '' ELSE '-' || cli.uf_cobranca END) AS praca_pagamento,\n"
    " CASE WHEN cli.bairro_cobranca IS NULL THEN coalesce(cli.bairro, ' - ') ELSE cli.bairro_cobranca END AS bairro_cobranca,\n"
    " cli.cidade AS descricao, cli.uf,\n"
    " CASE WHEN rep.codigo_representante IS NULL THEN '' ELSE rep.codigo_representante || ' - ' || rep.razao_social END AS representante,\n"
    " CASE WHEN banco.codigo_banco IS NULL THEN '' ELSE banco.codigo_banco || ' - ' || banco.nome END AS banco,\n"
    " titulo.abatimento, to_char(ns.data_saida, 'DD') AS nota_dia_saida\n"
    "from erp_fin.titulo_receber titulo\n"
    "join erp_fin.cliente cli on cli.codigo_cliente = titulo.codigo_cliente\n"
    "left join erp_fin.representante rep on titulo.codigo_representante = rep.codigo_representante\n"
    "left join erp_fin.banco on titulo.codigo_banco = banco.codigo_banco\n"
    "join erp_fin.especie_cobranca ec on titulo.id_especie_cobranca = ec.id_especie_cobranca\n"
    "cross join erp.config_erp c\n"
    "left join erp_fin.relacionamento_titulo_receber rt on titulo.sequencial_titulo_receber = rt.sequencial_titulo_receber\n"
    "left join erp_mat.nota_saida ns on rt.sequencial_nota_saida = ns.sequencial_nota_saida\n"
    "where titulo.data_baixa is null\n"
    "and titulo.sequencial_titulo_receber in ( select numero from erp.clausula_in where chave = 2 )\n"
    "order by titulo.sequencial_titulo_receber";

// "REF. ACORDO COMERCIAL" when the title carries an agreement instruction of an order with a
// contractual discount.
QString Acordo(qint64 titulo)
{
    TQuery a;
    a.SQL.SetText(QStringLiteral(
        "SELECT 1 FROM erp_fin.instrucao_titulo i, erp_fin.instrucao_cobranca ic\n"
        "WHERE i.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca AND ic.campo_modificacao = 'A'\n"
        "AND EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber r, erp_ven.pedido p, erp_ven.item_pedido ip\n"
        " WHERE p.sequencial_pedido = r.sequencial_pedido AND p.sequencial_pedido = ip.sequencial_pedido\n"
        " AND ip.desconto_contratual > 0 AND r.sequencial_titulo_receber = i.sequencial_titulo_receber)\n"
        "AND i.sequencial_titulo_receber = :sequencial_titulo_receber"));
    a.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsLargeInt(titulo);
    a.Open();
    return a.IsEmpty() ? QString() : QStringLiteral("REF. ACORDO COMERCIAL");
}

}  // namespace
}  // namespace duplicatas

void ImprimeDuplicataValdrino(TF_Nota_Faturada **painel)
{
    using namespace duplicatas;
    TF_Nota_Faturada &p = **painel;
    if (!p.VerificouCondEspeciais) {
        const QString resposta = InputBox(QStringLiteral("Condições Especiais"), QString(), QStringLiteral("5,00%"));
        p.CondEspeciais = TiraEspacos(resposta).isEmpty()
                              ? QString()
                              : QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %1 AO MES").arg(resposta);
        p.VerificouCondEspeciais = true;
    }
    TQuery &q = p.Q_Impressao_Duplicata;
    q.Close();
    q.SQL.SetText(QString::fromLatin1(kSelecao));
    q.Open();
    p.Q_Titulo_Observacao.Close();
    p.Q_Titulo_Observacao.SQL.SetText(QStringLiteral(
        "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,\n"
        "t.observacao2, t.observacao3, t.observacao4\n"
        "From Erp_fin.titulo_receber_observacao t\n"
        "Where t.sequencial_titulo_receber =:sequencial_titulo_receber\n"
        "order by t.id_titulo_receber_observacao"));
    TQuery produtor;
    produtor.SQL.SetText(QStringLiteral(
        "SELECT p.inscricao_produtor, p.endereco, p.cidade, p.cep, p.uf, tr.sequencial_titulo_receber\n"
        "FROM erp_fin.titulo_receber tr\n"
        "JOIN erp_fin.relacionamento_titulo_receber r ON tr.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "JOIN erp_fin.venda_pdv v ON r.id_venda_pdv = v.id_venda_pdv\n"
        "JOIN erp_coop.propriedade_rural p ON v.id_propriedade_rural = p.id_propriedade_rural\n"
        "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"));
    TRDprint &rd = *p.RDPrintDup;
    auto texto = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    auto doProdutor = [&](const char *c, const char *doTitulo) {
        const QString v = produtor.IsEmpty() ? QString() : produtor.FieldByName(QString::fromLatin1(c))->AsString();
        return v.isEmpty() ? texto(doTitulo) : v;
    };
    bool impressas = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const qint64 titulo = q.FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsLargeInt();
        rd.Abrir();
        const QString acordo = Acordo(titulo);
        produtor.Close();
        produtor.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsLargeInt(titulo);
        produtor.Open();

        const double emissao = q.FieldByName(QStringLiteral("data_emissao"))->AsDateTime();
        Poe(rd, C("data"), DataExtenso(emissao));
        Poe(rd, C("mes"), MaiusculasAZ(NomeMes(MonthOf(emissao))));
        Poe(rd, C("ano"), FormatDateTime(QStringLiteral("yyyy"), emissao));
        Poe(rd, C("titulo"), texto("numero_titulo"));
        Poe(rd, C("rs"), QStringLiteral("R$"));
        Poe(rd, C("valor"), FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QStringLiteral("valor"))->AsFloat()));
        Poe(rd, C("titulo2"), texto("numero_titulo"));
        Poe(rd, C("vencimento"), VencimentoImpresso(q));
        if (q.FieldByName(QStringLiteral("abatimento"))->AsFloat() > 0) {
            Poe(rd, C("abatimento"), QStringLiteral("R$ ") + texto("abatimento") + QLatin1Char(' ') + acordo);
        } else if (q.FieldByName(QStringLiteral("desconto"))->AsFloat() > 0) {
            Poe(rd, C("desconto"), texto("desconto"));
            Poe(rd, C("data_desconto"), Data(q.FieldByName(QStringLiteral("data_desconto"))));
        }
        Poe(rd, C("condicoes"), p.CondEspeciais);
        Poe(rd, C("razao_social"), texto("razao_social"));
        Poe(rd, C("endereco"), doProdutor("endereco", "endereco"));
        Poe(rd, C("cidade"), doProdutor("cidade", "descricao"));
        Poe(rd, C("cep"), doProdutor("cep", "cep"));
        Poe(rd, C("uf"), doProdutor("uf", "uf") + QLatin1Char(' '));
        Poe(rd, C("praca"), texto("praca_pagamento"));
        Poe(rd, C("bairro"), texto("bairro_cobranca"));
        Poe(rd, C("documento"), Documento(texto("cgc"), texto("tipo_pessoa")));
        Poe(rd, C("inscricao"), doProdutor("inscricao_produtor", "inscricao_estadual"));
        ExtensoNoPainel(p, q.FieldByName(QStringLiteral("valor"))->AsFloat(), PedacosExtensoAsteriscos);
        PoeExtenso(rd, kValdrino, p);
        if (!TiraEspacos(texto("nota_dia_saida")).isEmpty())
            Poe(rd, C("dia_saida"), texto("nota_dia_saida"));
        Poe(rd, C("especie"), texto("descricao_especie_cobranca"));
        Poe(rd, C("representante"), QStringLiteral("REPRESENTANTE.: ") + texto("representante"));

        TQuery &obs = p.Q_Titulo_Observacao;
        obs.Close();
        obs.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsLargeInt(titulo);
        obs.Open();
        const Celula &o1 = C("observacao1");
        int linha = o1.linha;
        for (obs.First(); !obs.Eof() && linha < o1.linha + o1.linhas; obs.Next(), ++linha) {
            Poe(rd, o1, obs.FieldByName(QStringLiteral("observacao1"))->AsString(), linha);
            Poe(rd, C("observacao2"), obs.FieldByName(QStringLiteral("observacao2"))->AsString(), linha);
            Poe(rd, C("observacao3"), obs.FieldByName(QStringLiteral("observacao3"))->AsString(), linha);
            Poe(rd, C("observacao4"),
                    FormatFloat(QStringLiteral("0.00"), obs.FieldByName(QStringLiteral("observacao4"))->AsFloat()), linha);
        }
        // The title is printed only when the user confirmed the printer and the job reached it.
        const bool confirmado = rd.Setup();
        const TResultadoImpressao r = rd.Fechar();
        const bool impresso = r == TResultadoImpressao::Impresso || r == TResultadoImpressao::VisualizadoEImpresso;
        if (confirmado && impresso)
            MarcaImpressas({titulo});
        impressas = impressas || impresso;
    }
    if (impressas)
        MessageDlg(QStringLiteral("Duplicatas impressas."), mtInformation, {mbOK});
}
