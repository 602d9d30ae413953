#include "U_Nota_Faturada_Detalhe_Impressao.h"

#include "BoletoPdf.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "Math.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TRDprint.h"
#include "ToolEdit.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_Exportacoes.h"
#include "U_FaturamentoImpressao.h"
#include "U_MensagemNossoNumero.h"
#include "U_Nota_Faturada.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>

QPointer<TF_Nota_Faturada_Detalhe_Impressao> F_Nota_Faturada_Detalhe_Impressao;

namespace {

// The invoices of a load list with open titles of collection species 'CO', one row per bank and
// invoice; the client is the title's, or the invoice's for load lists distributed to marchants.
QString SqlNotas(const char *cliente)
{
    return QStringLiteral(
               "/*PRG# 4493*/ SELECT COALESCE(TR.CODIGO_BANCO, C.CODIGO_BANCO) AS CODIGO_BANCO, N.SEQUENCIAL_NOTA_SAIDA, "
               "N.NOTA_SAIDA, N.DATA_EMISSAO, N.VALOR_TOTAL, CL.CGC, CL.RAZAO_SOCIAL, "
               "max(CASE TR.SITUACAO WHEN 'G' THEN 'Gerado' WHEN 'I' THEN 'Impresso' END) AS SITUACAO "
               "FROM erp_mat.nota_saida N "
               "JOIN erp_fin.relacionamento_titulo_receber RT ON RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
               "JOIN erp_fin.titulo_receber TR ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER "
               "     AND TR.DATA_BAIXA IS NULL "
               "JOIN erp_fin.especie_cobranca EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CO' "
               "LEFT JOIN erp_fin.banco BT ON BT.CODIGO_BANCO = TR.CODIGO_BANCO "
               "LEFT JOIN erp_fin.conta_corrente C "
               "     ON C.SEQUENCIAL_CONTA_CORRENTE = COALESCE(TR.SEQUENCIAL_CONTA_CORRENTE, BT.SEQUENCIAL_CONTA_CORRENTE) "
               "LEFT JOIN erp_fin.cliente CL ON CL.CODIGO_CLIENTE = %1 "
               "WHERE N.SEQUENCIAL_ROMANEIO = :romaneio "
               "GROUP BY 1, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.VALOR_TOTAL, CL.CGC, CL.RAZAO_SOCIAL "
               "ORDER BY N.NOTA_SAIDA, 1")
        .arg(QString::fromLatin1(cliente));
}

QString ListaNotas(const QList<qint64> &notas)
{
    QStringList l;
    for (qint64 n : notas)
        l << QString::number(n);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

void AbreImpressaoBoletos(double empresa, qint64 romaneio, bool marchant)
{
    F_Nota_Faturada_Detalhe_Impressao = CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(Application);
    TF_Nota_Faturada_Detalhe_Impressao *d = F_Nota_Faturada_Detalhe_Impressao;
    try {
        d->Prepara(empresa, romaneio, marchant);
        d->ShowModal();
    } catch (...) {
        delete d;
        throw;
    }
    delete d;
}

}  // namespace

namespace nota_avulsa {
void InstalaImpressaoBoletosNotas() { notas::DefineImpressaoBoletos(&AbreImpressaoBoletos); }
}  // namespace nota_avulsa

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Nota_Faturada_Detalhe_Impressao"));
    SetCaption(QStringLiteral("Detalhe Nota Faturada"));
    B_OK->SetVisible(false);
    B_Cancela->SetVisible(false);
    auto botao = [this](const char *nome, const char *titulo) {
        auto *b = new TSpeedButton(ToolBar1, QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(titulo));
        return b;
    };
    b_Sair = botao("b_Sair", "&Sair");
    b_imprime = botao("b_imprime", "&Imprimir");
    B_ImpressaoLaser = botao("B_ImpressaoLaser", "Impressão a &Laser");

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DS_Nota.SetDataSet(&Q_Nota);
    DBGrid1->SetDataSource(&DS_Nota);
    for (const auto &[campo, titulo] : {std::pair{"CODIGO_BANCO", "Banco"}, std::pair{"NOTA_SAIDA", "Nota Fiscal"},
                                        std::pair{"DATA_EMISSAO", "Data Emissão"}, std::pair{"VALOR_TOTAL", "Valor Total"},
                                        std::pair{"CGC", "CNPJ"}, std::pair{"RAZAO_SOCIAL", "Razão Social"},
                                        std::pair{"SITUACAO", "Situação Título"}})
        DBGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    ClientLayout()->addWidget(DBGrid1, 1);

    auto *g = new QGridLayout;
    CurrencyEdit1 = new TNumEdit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->SetDecimals(0);
    b_banco = new TSpeedButton(this, QStringLiteral("b_banco"));
    b_banco->SetCaption(QStringLiteral("..."));
    b_banco->SetHint(QStringLiteral("Pesquisa Bancos"));
    CurrencyEdit1->SetLookupButton(b_banco);
    Label5 = new TLabel(this, QStringLiteral("Label5"), QStringLiteral("<Todos>"));
    AdrockDateTimeEdit1 = new TDateEdit(this, QStringLiteral("AdrockDateTimeEdit1"));
    boleto_1 = new TNumEdit(this, QStringLiteral("boleto_1"));
    boleto_2 = new TNumEdit(this, QStringLiteral("boleto_2"));
    for (TNumEdit *e : {boleto_1, boleto_2})
        e->SetDecimals(0);
    CheckBox1 = new TCheckBox(this, QStringLiteral("CheckBox1"), QStringLiteral("Selecionar Todos"));
    g->addWidget(new QLabel(QStringLiteral("Banco"), this), 0, 0);
    g->addWidget(CurrencyEdit1, 0, 1);
    g->addWidget(b_banco, 0, 2);
    g->addWidget(Label5, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Data Base"), this), 1, 0);
    g->addWidget(AdrockDateTimeEdit1, 1, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Nro. 1º Boleto"), this), 2, 0);
    g->addWidget(boleto_1, 2, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Confirme Nro. 1º Boleto"), this), 3, 0);
    g->addWidget(boleto_2, 3, 1);
    g->addWidget(CheckBox1, 4, 0, 1, 2);
    g->setColumnStretch(3, 1);
    ClientLayout()->addLayout(g);
    RDprint = std::make_unique<TRDprint>();

    Q_Nota.SQL.SetText(SqlNotas("TR.CODIGO_CLIENTE"));
    Q_NotaMarchant.SQL.SetText(SqlNotas("N.CODIGO_CLIENTE"));
    Q_Nota.AfterOpen = [this](TDataSet *) {
        if (TField *f = Q_Nota.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    Q_Indice.SQL.SetText(QStringLiteral(
        "/*PRG# 4493*/ SELECT 1 FROM erp_ven.pedido P JOIN erp_ven.tabela_preco T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO "
        "WHERE :nota = 'F' AND P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND COALESCE(T.CODIGO_INDICE, 1) <> 1 "
        "AND :sequencial_nota_saida = :sequencial_nota_saida LIMIT 1"));
    Q_SequenciaBoleto.SQL.SetText(QStringLiteral(
        "SELECT CAST(NUMERO_TITULO_BANCO AS numeric) + 1 FROM erp_fin.titulo_receber WHERE SEQUENCIAL_TITULO_RECEBER = "
        "(SELECT max(SEQUENCIAL_TITULO_RECEBER) FROM erp_fin.titulo_receber WHERE length(NUMERO_TITULO_BANCO) = 11) "
        "AND NUMERO_TITULO_BANCO ~ '^[0-9]+$'"));

    b_Sair->OnClick = [this](TObject *) { Close(); };
    b_imprime->OnClick = Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick);
    B_ImpressaoLaser->OnClick = Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick);
    b_banco->OnClick = Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick);
    CurrencyEdit1->OnExit = Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit);
    CheckBox1->OnClick = Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click);
    DBGrid1->OnDblClick = Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::DBGrid1DblClick);
    OnShow = Handler(this, &TF_Nota_Faturada_Detalhe_Impressao::FormShow);
    resize(900, 560);
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() { DBGrid1->SetDataSource(nullptr); }

double TF_Nota_Faturada_Detalhe_Impressao::EmpresaEfetiva() const
{
    return Empresa != 0 ? Empresa : EmpresaAtual().toDouble();
}

void TF_Nota_Faturada_Detalhe_Impressao::Prepara(double empresa, qint64 romaneio, bool marchant)
{
    Empresa = empresa;
    Q_Nota.Close();
    if (marchant)
        Q_Nota.SQL.SetText(Q_NotaMarchant.SQL.Text());
    Q_Nota.ParamByName("romaneio")->SetAsLargeInt(romaneio);
    Q_Nota.Open();
    Q_Indice.Close();
    Q_Indice.ParamByName("sequencial_romaneio")->SetAsLargeInt(romaneio);
    Q_Indice.ParamByName("nota")->SetAsString(QStringLiteral("F"));
    Q_Indice.ParamByName("sequencial_nota_saida")->SetAsInteger(0);
    Q_Indice.Open();
    AdrockDateTimeEdit1->SetEnabled(!Q_Indice.IsEmpty());
    if (!Q_Indice.IsEmpty())
        AdrockDateTimeEdit1->SetDate(Int(DataHoraServidor()));
}

void TF_Nota_Faturada_Detalhe_Impressao::FormShow(TObject *)
{
    Metodo_Faturamento = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString().trimmed();
    Calculo_Mora = RetornaConfiguracao(QStringLiteral("calculo_mora")).toString().trimmed();
    Calculo_Multa = RetornaConfiguracao(QStringLiteral("calculo_multa")).toString().trimmed();
    ImprimeBoletoLaser = RetornaCampo(QStringLiteral("erp_fin.parametros"), QStringLiteral("imprime_boleto_laser"),
                                      QStringLiteral("codigo_empresa"), EmpresaEfetiva())
                             .toInt();
    B_ImpressaoLaser->SetVisible(ImprimeBoletoLaser == 1);
    b_imprime->SetEnabled(ImprimeBoletoLaser != 1);
    RamoAtividade = RamoAtividadeEmpresa(qint64(EmpresaEfetiva()));
    CheckBox1Click(CheckBox1);
    if (Q_Nota.Active() && !Q_Nota.IsEmpty())
        CurrencyEdit1->SetValue(Q_Nota.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    CurrencyEdit1Exit(CurrencyEdit1);
    if (ImprimeBoletoLaser != 0) {
        for (TNumEdit *e : {boleto_1, boleto_2}) {
            e->SetEnabled(false);
            e->SetColor(clMenu);
            e->SetValue(0);
        }
    } else {
        Q_SequenciaBoleto.Close();
        Q_SequenciaBoleto.Open();
        if (!Q_SequenciaBoleto.IsEmpty())
            for (TNumEdit *e : {boleto_1, boleto_2}) {
                e->SetEnabled(true);
                e->SetColor(clWindow);
                e->SetValue(Q_SequenciaBoleto.Fields[0]->AsFloat());
            }
    }
    CurrencyEdit1->SetFocus();
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit(TObject *)
{
    const int codigo = int(CurrencyEdit1->Value());
    Label5->SetCaption(codigo != 0 ? RetornaCampo(QStringLiteral("erp_fin.banco"), QStringLiteral("nome"),
                                                  QStringLiteral("codigo_banco"), codigo).toString()
                                   : QStringLiteral("<Todos>"));
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick(TObject *)
{
    CurrencyEdit1->SetFocus();
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral("/*PRG# 4493*/ SELECT Codigo_Banco AS \"Código\", Nome AS \"Nome\" "
                                                        "FROM erp_fin.Banco WHERE nome LIKE :wordsearch"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant r = F_PesquisaGlobal->Open();
    if (r.isNull())
        return;
    CurrencyEdit1->SetValue(r.toDouble());
    CurrencyEdit1Exit(CurrencyEdit1);
}

// Every click chooses every invoice of the list.
void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click(TObject *)
{
    Selecionadas.clear();
    if (!Q_Nota.Active())
        return;
    Q_Nota.DisableControls();
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
        const qint64 n = Q_Nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
        if (!Selecionadas.contains(n))
            Selecionadas << n;
    }
    Q_Nota.First();
    Q_Nota.EnableControls();
}

void TF_Nota_Faturada_Detalhe_Impressao::DBGrid1DblClick(TObject *)
{
    if (!Q_Nota.Active() || Q_Nota.IsEmpty())
        return;
    const qint64 n = Q_Nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    if (!Selecionadas.removeAll(n))
        Selecionadas << n;
}

bool TF_Nota_Faturada_Detalhe_Impressao::NotasEscolhidas(QList<qint64> &notas)
{
    LimpaClausulaIn(0);
    notas.clear();
    for (qint64 n : Selecionadas)
        if (!notas.contains(n))
            notas << n;
    if (notas.isEmpty()) {
        Application->MessageBox(QStringLiteral("Selecione alguma Nota para poder imprimir o boleto!!!"),
                                QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (RamoAtividade == QLatin1String("FRIG") || RamoAtividade == QLatin1String("SOAP"))
        for (qint64 n : notas)
            InsereClausulaIn(0, QVariant(n));
    return true;
}

void TF_Nota_Faturada_Detalhe_Impressao::ReabreNotas()
{
    Q_Nota.Close();
    Q_Nota.Open();
    Selecionadas.clear();
}

void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick(TObject *)
{
    if (boleto_1->Value() == 0) {
        MessageDlg(QStringLiteral("Digite o número do primeiro boleto!"), mtError, {mbOK});
        return;
    }
    if (boleto_1->Value() != boleto_2->Value()) {
        MessageDlg(QStringLiteral("Número do boleto não confere! Digite novamente!"), mtWarning, {mbOK});
        boleto_1->SetValue(0);
        boleto_2->SetValue(0);
        boleto_1->SetFocus();
        return;
    }
    if ((RamoAtividade == QLatin1String("FRIG") || RamoAtividade == QLatin1String("SOAP"))
        && (boleto_1->Value() < 0 || boleto_1->Value() > 99999999999.0)) {
        MessageDlg(QString::fromUtf8("Número de Boleto inválido!"), mtError, {mbOK});
        return;
    }
    QList<qint64> notas;
    if (!NotasEscolhidas(notas))
        return;
    // The layout is the one of the last listed invoice's bank.
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next())
        banco = Q_Nota.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat();
    Q_Impressao_Boleto.Close();
    Q_Impressao_Boleto.SQL.SetText(faturamento::SqlTitulosBoleto());
    Q_Impressao_Boleto.ParamByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->SetAsFloat(boleto_1->Value());
    Q_Impressao_Boleto.ParamByName(QStringLiteral("BANCO"))->SetAsInteger(int(CurrencyEdit1->Value()));
    Q_Impressao_Boleto.ParamByName(QStringLiteral("DATA_BASE"))
        ->SetAsDateTime(AdrockDateTimeEdit1->IsEmpty() ? DataHoraServidor() : AdrockDateTimeEdit1->Date());
    Q_Impressao_Boleto.ParamByName(QStringLiteral("NOTAS"))->SetAsString(ListaNotas(notas));
    const QString exportacao = RetornaCampo(QStringLiteral("erp_fin.banco"), QStringLiteral("procedure_imprime_boleto"),
                                            QStringLiteral("codigo_banco"), int(banco))
                                   .toString()
                                   .trimmed();
    try {
        TQuery *consulta = &Q_Impressao_Boleto;
        erp::shell::ChamaExportacao(exportacao, consulta, RDprint.get());
    } catch (const ErroCarregandoDll &) {
        Application->MessageBox(QStringLiteral("Não foi possível executar a impressão de boletos do banco"),
                                QStringLiteral("Erro na impressão"), MB_OK | MB_ICONWARNING);
    }
    ReabreNotas();
}

void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(TObject *)
{
    if (CurrencyEdit1->Value() == 0) {
        MessageDlg(QStringLiteral("Não é possível imprimir os boletos para o banco 000!!!"), mtError, {mbOK});
        return;
    }
    QList<qint64> notas;
    if (!NotasEscolhidas(notas))
        return;
    TQuery &titulos = Q_Impressao_Boleto_Laser;
    titulos.Close();
    titulos.SQL.SetText(faturamento::SqlTitulosBoleto());
    titulos.ParamByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->SetAsFloat(0);
    titulos.ParamByName(QStringLiteral("BANCO"))->SetAsInteger(int(CurrencyEdit1->Value()));
    titulos.ParamByName(QStringLiteral("DATA_BASE"))
        ->SetAsDateTime(AdrockDateTimeEdit1->IsEmpty() ? DataHoraServidor() : AdrockDateTimeEdit1->Date());
    titulos.ParamByName(QStringLiteral("NOTAS"))->SetAsString(ListaNotas(notas));
    titulos.Open();
    if (titulos.IsEmpty()) {
        MessageDlg(QStringLiteral("Não há boletos a serem impressos para este banco!"), mtError, {mbOK});
        return;
    }
    if (titulos.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->IsNull()) {
        MessageDlg(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"), mtError,
                   {mbOK});
        return;
    }
    // Every invoice that has boletos here must be released for them, not only the first one.
    QList<qint64> comTitulos;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const qint64 n = titulos.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
        if (!comTitulos.contains(n))
            comTitulos << n;
    }
    for (qint64 n : comTitulos)
        if (!NotaLiberadaImpressaoBoletos(n)) {
            ReabreNotas();
            return;
        }
    faturamento::RegrasBoletoLaser regras;
    regras.metodoFaturamento = Metodo_Faturamento;
    regras.calculoMora = Calculo_Mora;
    titulos.First();
    regras.descontoAbatimento =
        RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("desconto_abatimento_boleto"),
                     QStringLiteral("codigo_empresa"), titulos.FieldByName(QStringLiteral("EMPRESA_LOCAL"))->AsVariant())
            .toInt() == 1;
    QList<erp::boleto::TBoletoImpressao> boletos;
    const QString arquivo = DiretorioTemporario() + QStringLiteral("Boletos_%1.pdf")
                                                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    // The boletos made so far are printed also when a later title stops the run: their
    // our-numbers are already kept.
    auto imprime = [&] {
        if (boletos.isEmpty())
            return;
        erp::boleto::GeraPdfBoletos(boletos, arquivo);
        UltimoArquivoBoletos = arquivo;
        if (!ImprimeArquivo(arquivo))
            MessageDlg(QStringLiteral("Os boletos foram gerados, mas não puderam ser enviados à impressora: ") + arquivo, mtWarning,
                       {mbOK});
    };
    try {
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            faturamento::TituloBoletoLaser t = faturamento::TituloBoletoDaLinha(titulos, regras);
            faturamento::ConfereCarteiraBoletoLaser(t, regras);  // refused: no our-number drawn
            t.nossoNumero = faturamento::GeraNossoNumeroTitulo(t.titulo);
            const bool correspondente = !titulos.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->IsNull();
            AcabouFaixaNN(titulos.FieldByName(correspondente ? QStringLiteral("BANCO_CORRESPONDENTE") : QStringLiteral("CODIGO_BANCO"))
                              ->AsVariant(),
                          titulos.FieldByName(correspondente ? QStringLiteral("SEQ_CONTA_CORRESPONDENTE")
                                                             : QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                              ->AsVariant());
            boletos << faturamento::MontaBoletoLaser(t, regras);
        }
    } catch (...) {
        imprime();
        ReabreNotas();
        throw;
    }
    imprime();
    ReabreNotas();
}
