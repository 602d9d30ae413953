// Printing of the freight-bill list: the freight bill on its pre-printed form (one bill per page,
// on RDprint1) or through the export named by imprime_ctrc, and the cargo manifest of a bill (on
// RDprint, 33 invoices per page with a header and a footer).
#include "Buttons.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Format.h"
#include "Frete.h"
#include "Rotinas.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Texto.h"
#include "U_Exportacoes.h"
#include "U_Fretes_CTRC.h"

#include <QHash>
#include <string_view>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// One cell of the freight-bill form: line and column (1-based, at the page's pitch unless a
// condensed style is given), right-aligned cells end at their column.
struct Celula {
    int linha;
    int coluna;
    TEstilos estilo;
    bool direita;
    std::string_view nome;
};

constexpr TEstilos N{};
constexpr TEstilos C17{TEstilo::comp17};
constexpr TEstilos C20{TEstilo::comp20};

// The freight bill's cells, in the order of the form's map.
constexpr Celula kFrete[] = {
    {3, 77, N, false, "numero"},
    {6, 79, N, false, "codigo_frete"},
    {7, 57, N, false, "cidade_empresa"},
    {7, 74, N, false, "dia"},
    {7, 78, N, false, "mes"},
    {7, 81, N, false, "ano"},
    {9, 13, N, false, "nome_remetente"},
    {10, 13, N, false, "end_remetente"},
    {11, 13, N, false, "cid_remetente"},
    {11, 65, N, false, "uf_remetente"},
    {12, 13, N, false, "cpf_remetente"},
    {12, 61, N, false, "ie_remetente"},
    {14, 13, N, false, "nome_destinatario"},
    {15, 13, N, false, "end_destinatario"},
    {16, 13, N, false, "cid_destinatario"},
    {16, 65, N, false, "uf_destinatario"},
    {17, 13, N, false, "cpf_destinatario"},
    {17, 61, N, false, "ie_destinatario"},
    {19, 8, C17, false, "nome_consignatario"},
    {20, 8, C17, false, "end_consignatario"},
    {21, 8, C17, false, "cid_consignatario"},
    {22, 15, N, false, "pago"},
    {22, 26, N, false, "a_pagar"},
    {23, 18, C17, false, "doc_consignatario"},
    {23, 77, N, false, "numero"},
    {27, 5, N, false, "natureza"},
    {27, 20, N, false, "volumes"},
    {27, 29, N, false, "especie"},
    {27, 47, N, false, "peso_fatura"},
    {27, 57, N, false, "m3"},
    {27, 62, N, false, "nota"},
    {27, 83, N, true, "total_fatura"},
    {31, 5, N, false, "marca"},
    {31, 25, N, false, "placa"},
    {31, 55, N, true, "cidade_placa"},
    {31, 79, N, true, "uf_placa"},
    {35, 5, C17, false, "peso_frete"},
    {35, 16, N, false, "subtotal"},
    {35, 26, C17, false, "sec_cat"},
    {35, 29, C17, false, "despesas"},
    {35, 32, C17, false, "pedagio"},
    {35, 35, C17, false, "outros"},
    {35, 44, N, false, "total"},
    {35, 59, N, false, "base"},
    {35, 68, N, false, "aliquota"},
    {35, 79, N, false, "icms"},
    {38, 6, N, false, "coleta"},
    {38, 46, N, false, "entrega"},
    {40, 59, C20, false, "obs1"},
    {41, 57, C20, false, "obs2"},
    {42, 57, C20, false, "obs3"},
    {43, 57, C20, false, "obs4"},
    {44, 57, C20, false, "obs5"},
    {45, 57, C20, false, "obs6"},
    {46, 57, C20, false, "obs7"},
};

constexpr bool CelulasNaPagina()
{
    for (const Celula &c : kFrete)
        if (c.linha < 1 || c.linha > 48 || c.coluna < 1 || c.coluna > 100)
            return false;
    return true;
}
static_assert(CelulasNaPagina(), "every cell of the freight bill lies on its 48 x 100 page");

}  // namespace

void TF_Fretes_CTRC::B_PrintClick(TObject *Sender)
{
    objeto_custo.clear();
    observacao.clear();
    observacao_receber.clear();
    objeto_custo_receber.clear();
    especie_cobranca_receber.clear();
    empenho_receber.clear();
    vencimento_pagar = DataHoraServidor();
    vencimento_receber = vencimento_pagar;
    Imprimir = Sender == static_cast<TObject *>(B_Print);
    const QList<qint64> fretes = FretesSelecionados();
    if (fretes.isEmpty()) {
        MessageDlg(U("ATENÇÃO: É necessário selecionar o(s) frete(s) !"), mtInformation, {mbOK});
        return;
    }
    // The title data of every bill are gathered before anything is printed, so a refusal leaves
    // every bill as it was. The bills get their documents and are marked printed only once the
    // print went out, all in one transaction, after the dialogs are closed.
    QList<frete::DadosTitulo> dados;
    QList<frete::RegraTitulo> regras;
    if (Imprimir) {
        AbreParametros();
        if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName(QStringLiteral("FORNECEDOR_TITULO_FRETE"))->IsNull()) {
            MessageDlg(U("Fornecedor Nota/Título não Configurado!\rConfigure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC"),
                       mtWarning, {mbOK});
            Abort();
        }
        for (qint64 id : fretes) {
            const Titulo t = PassoTitulo(id);
            dados << t.dados;
            regras << t.regra;
        }
        RDprint1.OpcoesPreview.Preview = false;
    } else {
        RDprint1.OpcoesPreview.BotaoImprimir = TBotaoPreview::Inativo;
        RDprint1.OpcoesPreview.BotaoSetup = TBotaoPreview::Ativo;
        RDprint1.OpcoesPreview.Preview = true;
    }
    const QString exportacao = RetornaConfiguracao(QStringLiteral("imprime_ctrc")).toString().trimmed();
    if (!exportacao.isEmpty()) {
        try {
            erp::shell::ChamaExportacao(exportacao, &F_Fretes_CTRC);
        } catch (const ErroCarregandoDll &) {
            MessageDlg(U("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"),
                       mtError, {mbOK});
            return;
        }
        if (Imprimir)
            frete::MarcaImpressos(fretes, dados, regras);
        return;
    }
    struct Atualiza {
        TF_Fretes_CTRC *f;
        ~Atualiza()
        {
            try {
                f->FiltrarTipo();
            } catch (const std::exception &) {
            }
        }
    } atualiza{this};
    RDprint1.Abrir();
    FecharAoSair fecha(RDprint1);
    bool primeira = true;
    for (qint64 id : fretes) {
        if (!VaiPara(id))
            continue;
        if (!primeira)
            RDprint1.Novapagina();
        primeira = false;
        ImprimeFrete();
    }
    // A failed output raises here: nothing is marked.
    const TResultadoImpressao resultado = RDprint1.Fechar();
    if (Imprimir && (resultado == TResultadoImpressao::Impresso || resultado == TResultadoImpressao::VisualizadoEImpresso))
        frete::MarcaImpressos(fretes, dados, regras);
}

void TF_Fretes_CTRC::ImprimeFrete()
{
    auto F = [this](const char *n) { return Q_Fretes.FieldByName(QString::fromLatin1(n)); };
    auto S = [&](const char *n) { return F(n)->AsString(); };
    auto Num = [&](const char *n, const char *mascara) { return FormatFloat(QString::fromLatin1(mascara), F(n)->AsFloat()); };
    Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), EmpresaEscolhida());
    QHash<QString, QString> v;
    v[QStringLiteral("numero")] = Num("NUMERO_CTRC", "000000");
    v[QStringLiteral("codigo_frete")] = S("CODIGO_FRETE");
    v[QStringLiteral("cidade_empresa")] = Q_Empresa.FieldByName(QStringLiteral("CIDADE"))->AsString();
    const QString emissao = FormatDateTime(QStringLiteral("dd/mm/yyyy"), F("DATA_EMISSAO")->AsDateTime());
    v[QStringLiteral("dia")] = emissao.mid(0, 2);
    v[QStringLiteral("mes")] = emissao.mid(3, 2);
    v[QStringLiteral("ano")] = emissao.mid(6, 4);
    v[QStringLiteral("nome_remetente")] = S("NOME_REMETENTE");
    if (F("PROPRIEDADE_RURAL_REMETENTE")->AsInteger() == 1) {
        Q_PropriedadeRural.Close();
        Q_PropriedadeRural.ParamByName(QStringLiteral("PROPRIEDADE"))->SetAsLargeInt(F("ID_PROPRIEDADE_REMETENTE")->AsLargeInt());
        Q_PropriedadeRural.Open();
        auto P = [this](const char *n) { return Q_PropriedadeRural.FieldByName(QString::fromLatin1(n))->AsString(); };
        v[QStringLiteral("end_remetente")] = P("Propriedade");
        v[QStringLiteral("cid_remetente")] = P("Cidade");
        v[QStringLiteral("uf_remetente")] = P("UF");
        v[QStringLiteral("cpf_remetente")] = P("CPF");
        v[QStringLiteral("ie_remetente")] = P("Inscricao");
    } else {
        v[QStringLiteral("end_remetente")] = S("END_REMETENTE");
        v[QStringLiteral("cid_remetente")] = S("CID_REMETENTE");
        v[QStringLiteral("uf_remetente")] = S("UF_REMETENTE");
        v[QStringLiteral("cpf_remetente")] = S("CPF_CNPJ_REMETENTE");
        v[QStringLiteral("ie_remetente")] = S("RG_INSC_REMETENTE");
    }
    v[QStringLiteral("nome_destinatario")] = S("NOME_DESTINATARIO");
    QString endDest = S("END_DESTIN"), cidDest = S("CID_DESTIN"), ufDest = S("UF_DESTIN");
    v[QStringLiteral("cpf_destinatario")] = S("CPF_CNPJ_DESTINATARIO");
    v[QStringLiteral("ie_destinatario")] = S("RG_INSC_DESTINATARIO");
    if (F("PROPRIEDADE_RURAL_DESTINATARIO")->AsInteger() == 1) {
        Q_PropriedadeRural.Close();
        Q_PropriedadeRural.ParamByName(QStringLiteral("PROPRIEDADE"))->SetAsLargeInt(F("ID_PROPRIEDADE_DESTINATARIO")->AsLargeInt());
        Q_PropriedadeRural.Open();
        auto P = [this](const char *n) { return Q_PropriedadeRural.FieldByName(QString::fromLatin1(n))->AsString(); };
        endDest = P("Propriedade");
        cidDest = P("Cidade");
        ufDest = P("UF");
        v[QStringLiteral("cpf_destinatario")] = P("CPF");
        v[QStringLiteral("ie_destinatario")] = P("Inscricao");
    }
    v[QStringLiteral("end_destinatario")] = S("ENDERECO_DESTINATARIO").isEmpty() ? endDest : S("ENDERECO_DESTINATARIO");
    v[QStringLiteral("cid_destinatario")] = S("CIDADE_DESTINATARIO").isEmpty() ? cidDest : S("CIDADE_DESTINATARIO");
    v[QStringLiteral("uf_destinatario")] = S("UF_DESTINATARIO").isEmpty() ? ufDest : S("UF_DESTINATARIO");
    v[QStringLiteral("nome_consignatario")] = S("NOME_CONSIGNATARIO").left(48);
    v[QStringLiteral("end_consignatario")] = S("ENDERECO_CONSIGNATARIO").left(48);
    if (!S("CIDADE_CONSIGNATARIO").isEmpty() || !S("UF_CONSIGNATARIO").isEmpty())
        v[QStringLiteral("cid_consignatario")] = (S("CIDADE_CONSIGNATARIO") + QStringLiteral(" - ") + S("UF_CONSIGNATARIO")).left(48);
    v[F("QUEMPAGA")->AsInteger() == 0 && !F("QUEMPAGA")->IsNull() ? QStringLiteral("pago") : QStringLiteral("a_pagar")] =
        QStringLiteral("X");
    QString doc;
    if (!S("CPF_CNPJ_CONSIGNATARIO").isEmpty()) {
        doc = QStringLiteral("CNPJ:") + S("CPF_CNPJ_CONSIGNATARIO");
        if (!S("RG_INSC_CONSIGNATARIO").isEmpty())
            doc += QStringLiteral(" I.E.:") + S("RG_INSC_CONSIGNATARIO");
    }
    v[QStringLiteral("doc_consignatario")] = doc;
    v[QStringLiteral("natureza")] = S("DESCRICAO_NATUREZA");
    v[QStringLiteral("volumes")] = Num("QTDE_VOLUMES", "0");
    v[QStringLiteral("especie")] = S("ESPECIE");
    v[QStringLiteral("peso_fatura")] = Num("PESO_FATURA", "0.00");
    v[QStringLiteral("m3")] = S("M3_LITROS");
    v[QStringLiteral("nota")] = Num("NOTA_SAIDA_TRANSPORTADA", "000000");
    v[QStringLiteral("total_fatura")] = Num("TOTAL_FATURA", "0.00");
    v[QStringLiteral("marca")] = S("MARCA_VEICULO");
    v[QStringLiteral("placa")] = S("PLACA");
    v[QStringLiteral("cidade_placa")] = S("CIDADE_PLACA");
    v[QStringLiteral("uf_placa")] = S("UF_PLACA");
    v[QStringLiteral("peso_frete")] = Num("PESO_FRETE", "0.00");
    v[QStringLiteral("subtotal")] = Num("VALOR_SUBTOTAL", "0.00");
    v[QStringLiteral("sec_cat")] = Num("VALOR_SEC_CAT", "0.00");
    v[QStringLiteral("despesas")] = Num("VALOR_DESPESAS", "0.00");
    v[QStringLiteral("pedagio")] = Num("VALOR_PEDAGIO", "0.00");
    v[QStringLiteral("outros")] = Num("VALOR_OUTROS", "0.00");
    v[QStringLiteral("total")] = Num("VALOR_TOTAL", "0.00");
    if (F("ALIQUOTA")->AsFloat() > 0) {
        v[QStringLiteral("base")] = Num("BASE_CALCULO", "0.00");
        v[QStringLiteral("aliquota")] = Num("ALIQUOTA", "0.0");
        v[QStringLiteral("icms")] = Num("VALOR_ICMS", "0.00");
    }
    v[QStringLiteral("coleta")] = S("CIDADE_COLETA");
    v[QStringLiteral("entrega")] = S("CIDADE_ENTREGA");
    frete::DadosObservacao o{S("OBSERVACAO"), S("NUMERO_RNTRC"), S("SEGURADORA"), S("NUMERO_APOLICE"), S("AVERBACAO"),
                             F("RESPONSAVEL_SEGURO")->AsVariant()};
    const QStringList partes = frete::PartesObservacao(frete::ObservacaoImpressa(o));
    for (int i = 0; i < partes.size(); ++i)
        v[QStringLiteral("obs%1").arg(i + 1)] = partes[i];

    for (const Celula &c : kFrete) {
        const QString nome = QString::fromLatin1(c.nome.data(), qsizetype(c.nome.size()));
        const QString texto = v.value(nome);
        // The observation block goes at 8 lines per inch.
        RDprint1.TamanhoQteLPP = c.linha >= 40 ? TLPP::Oito : TLPP::Seis;
        if (texto.isEmpty())
            continue;
        if (c.direita)
            RDprint1.ImpD(c.linha, c.coluna, texto, c.estilo);
        else
            RDprint1.ImpF(c.linha, c.coluna, texto, c.estilo);
    }
    RDprint1.TamanhoQteLPP = TLPP::Seis;
}

// ---- cargo manifest -------------------------------------------------------------------------------

void TF_Fretes_CTRC::SpeedButton2Click(TObject *)
{
    if (FretesSelecionados().isEmpty() || Q_Fretes.IsEmpty()) {
        MessageDlg(U("É necessário selecionar o frete !"), mtInformation, {mbOK});
        DBGrid1->SetFocus();
        return;
    }
    ImprimeManifesto();
}

void TF_Fretes_CTRC::ImprimeManifesto()
{
    const qint64 id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->AsLargeInt();
    Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), EmpresaEscolhida());
    RDprint.Abrir();
    bool impresso = false;
    {
        FecharAoSair fecha(RDprint);
        Q_Relatorio.Close();
        Q_Relatorio.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetAsLargeInt(id);
        Q_Relatorio.Open();
        const TDateTime hoje = Date();
        const QString dia = FormatDateTime(QStringLiteral("dd"), hoje);
        const QString mes = MesExtenso(MonthOf(hoje)).toUpper();
        const QString ano = FormatDateTime(QStringLiteral("yyyy"), hoje);
        auto R = [this](const char *n) { return Q_Relatorio.FieldByName(QString::fromLatin1(n))->AsString(); };
        const TEstilos c17{TEstilo::comp17}, c12{TEstilo::comp12};
        int linha = 0;
        auto cabecalho = [&] {
            RDprint.ImpF(1, 1, QStringLiteral(" "), c12);
            RDprint.ImpF(3, 60, QStringLiteral("PLACA:"), c17);
            RDprint.ImpF(3, 68, R("PLACA"), c17);
            RDprint.ImpF(4, 123, R("CIDADE_EMPRESA"), c17);
            RDprint.ImpF(4, 151, FormatFloat(QStringLiteral("000000"), Q_Relatorio.FieldByName(QStringLiteral("NUMERO_MANIFESTO"))->AsFloat()), c12);
            RDprint.ImpF(5, 122, dia, c17);
            RDprint.ImpF(5, 125, QStringLiteral("DE"), c17);
            RDprint.ImpF(5, 128, mes, c17);
            RDprint.ImpF(5, 141, QStringLiteral("DE"), c17);
            RDprint.ImpF(5, 144, ano, c17);
            linha = 9;
        };
        auto rodape = [&] {
            RDprint.ImpF(45, 2, R("OBSERVACAO"), c17);
            RDprint.ImpF(45, 114, Q_Empresa.FieldByName(QStringLiteral("CIDADE"))->AsString(), c17);
            RDprint.ImpF(45, 131, QStringLiteral(" / "), c17);
            RDprint.ImpF(45, 134, dia, c17);
            RDprint.ImpF(45, 137, QStringLiteral("DE"), c17);
            RDprint.ImpF(45, 140, mes, c17);
            RDprint.ImpF(45, 150, QStringLiteral("DE"), c17);
            RDprint.ImpF(45, 153, ano, c17);
        };
        bool novaFolha = true;
        for (Q_Relatorio.First(); !Q_Relatorio.Eof(); Q_Relatorio.Next()) {
            if (novaFolha) {
                cabecalho();
                novaFolha = false;
            }
            RDprint.ImpF(linha, 2, R("NUMERO_CTRC"), c17);
            RDprint.ImpF(linha, 17, R("SERIE_CONHECIMENTO"), c17);
            RDprint.ImpF(linha, 25, R("NOTA_SAIDA"), c17);
            RDprint.ImpF(linha, 39, R("SERIE_NOTA"), c17);
            RDprint.ImpD(linha, 58, FormatFloat(QStringLiteral("0.00"), Q_Relatorio.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()), c17);
            RDprint.ImpF(linha, 65, R("EMPRESA"), c17);
            RDprint.ImpF(linha, 115, R("CLIENTE"), c17);
            ++linha;
            if (linha > 41) {
                novaFolha = true;
                rodape();
                RDprint.Novapagina();
            }
        }
        if (!Q_Relatorio.IsEmpty()) {
            Q_Relatorio.Last();
            rodape();
        }
        const TResultadoImpressao r = RDprint.Fechar();
        impresso = r != TResultadoImpressao::Vazio && r != TResultadoImpressao::Cancelado
            && r != TResultadoImpressao::Falhou;
    }
    // The bill's manifests are marked printed only when something was printed or shown.
    if (impresso) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("/*PRG# 14960*/ UPDATE erp_pec.manifesto_carga SET situacao = 'I' WHERE id_frete_ctrc = :ID"));
        q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        q.ExecSQL();
    }
}
