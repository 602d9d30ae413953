// The road from billing to finance on the demo data: a load list billed, its NF-e sent from the
// document console and authorised by the local document service, its titles found in "Títulos a
// Receber" through the list's own search, their boletos generated from the list's batch and read
// back from the stored PDFs with a bar-code scanner, one title settled and seen settled in the list.
#include "Buttons.h"
#include "CodigoBarras.h"
#include "DataBaseFixture.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "LeitorCodigoBarras.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_AcoesBoletoTitulo.h"
#include "U_ContextoTitulos.h"
#include "U_ERP_Arquivos.h"
#include "U_FaturamentoExecucao.h"
#include "U_GravaBaixa.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "TDatabase.h"
#include "UiTesting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

class Lancador : public erp::DocumentLauncher {
public:
    bool Open(const QString &path) override { abertos << path; return true; }
    bool Print(const QString &path) override { impressos << path; return true; }
    QStringList abertos, impressos;
};

class EstradaFaturamentoTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        erp::test::carregaDemo();
        // The clerk of the test session sees every title, as the demo's DEMO user does.
        sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber) "
            "SELECT 9901, 'Faturista', upper(session_user), 1");
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), erp.pkg_erp__set_empresa(1)");
        anterior = erp::SetDocumentLauncher(&lancador);
        receivables::DefineAcoesBoleto(&erp::boleto::AcoesBoletoTitulo());
    }
    void TearDown() override
    {
        receivables::DefineAcoesBoleto(nullptr);
        erp::SetDocumentLauncher(anterior);
        dialogs.verify();
        QList<QPointer<TForm>> forms;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TForm *>(w))
                forms << f;
        for (const QPointer<TForm> &f : forms)
            if (f && !f->Modal() && !f->parent())
                f->Free();
        QCoreApplication::processEvents();
        DataBaseTest::TearDown();
    }

    // The list searched as the clerk searches it: titles whose number starts with `inicio`.
    TF_Titulo_Receber_Novo *Pesquisa(TF_Titulo_Receber_Novo *l, const QString &inicio, bool abertos, bool liquidados)
    {
        l->CB_Abertos->SetChecked(abertos);
        l->CB_Liquidados->SetChecked(liquidados);
        l->CB_Vencidos->SetChecked(false);
        l->CB_Campo->SetItemIndex(l->CB_Campo->Items->IndexOf(QStringLiteral("Numero Titulo")));
        l->CB_CampoChange(l->CB_Campo);
        l->CB_Operador->SetItemIndex(l->CB_Operador->Items->IndexOf(QStringLiteral("Iniciado")));
        l->E_Conteudo->SetText(inicio);
        l->B_PesquisaClick(l->B_Pesquisa);
        return l;
    }
    static QStringList Numeros(TQuery *q)
    {
        QStringList l;
        for (q->First(); !q->Eof(); q->Next())
            l << q->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
        l.sort();
        return l;
    }

    DialogScript dialogs;
    Lancador lancador;
    erp::DocumentLauncher *anterior = nullptr;
};

TEST_F(EstradaFaturamentoTest, BilledTitlesReachFinanceGetBoletosThatScanAndOneIsSettled)
{
    // Billing: the demo's load list 8001, three approved orders.
    faturamento::DadosFaturamento d;
    d.romaneio = 8001;
    d.codigoEmpresa = 1;
    d.dataFaturamento = QDate::currentDate();
    faturamento::TExecucaoFaturamento execucao(database.get());
    execucao.Executa(d);
    const QStringList faturados = sql("SELECT string_agg(t.numero_titulo, ',' ORDER BY t.numero_titulo) FROM erp_fin.titulo_receber t "
                                      "JOIN erp_mat.nota_saida n USING (sequencial_nota_saida) WHERE n.sequencial_romaneio = 8001")
                                      .toString().split(',');
    ASSERT_EQ(faturados.size(), 5) << faturados.join(',').toStdString();

    // The console sends the load list's NF-e; the document service authorises them (boletos are
    // made only for authorised invoices).
    {
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        edoc::testing::FakeEDocService servico(sql("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
        sql(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = %1, edoc_grupo = '%2', edoc_usuario = '%3', "
                           "edoc_senha = '%4' WHERE codigo_empresa = 1")
                .arg(servico.port())
                .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo),
                     QLatin1String(edoc::testing::FakeEDocService::kUsuario),
                     QLatin1String(edoc::testing::FakeEDocService::kSenha)));
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(8001));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            click(QStringLiteral("btnEnvia"));
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
        erp::net::DefinePermiteHttpSemTls(false);
        EXPECT_EQ(sql("SELECT string_agg(f.situacao, '' ORDER BY n.nota_saida) FROM erp_mat.nota_saida n "
                      "JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) WHERE n.sequencial_romaneio = 8001").toString(),
                  QStringLiteral("AAA"));
    }

    // Finance finds them in its list.
    F_Titulo_Receber_Novo = CreateForm<TF_Titulo_Receber_Novo>(Application);
    TF_Titulo_Receber_Novo *l = F_Titulo_Receber_Novo;
    showAndActivate(l);
    Pesquisa(l, QStringLiteral("100"), true, false);
    EXPECT_EQ(Numeros(l->Q_Titulo_Receber), faturados);

    // Their boletos, from the list's batch: the first title's dialog, the others alike.
    l->MarcaTodos(1);
    dialogs.expectMessage(QStringLiteral("Confirma a geração dos boletos dos Títulos selecionados?"), mrYes);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto &b) {
        b.mmJustificativa->SetText(QStringLiteral("Boletos do romaneio 8001."));
        b.B_ImprimeClick(nullptr);
    });
    // (The console made the boletos when it sent the NF-e: the batch prints them again.)
    l->B_BoletoClick(l->B_Boleto);
    EXPECT_GE(lancador.impressos.size() + lancador.abertos.size(), 5);

    // Each stored boleto scans back to its title's typeable line.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QSqlQuery q(TestDatabase::instance().open(QStringLiteral("estrada")));
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT DISTINCT ON (t.numero_titulo) t.numero_titulo, t.linha_digitavel_boleto, b.boleto_impresso "
        "FROM erp_fin.titulo_receber t JOIN erp_mat.nota_saida n USING (sequencial_nota_saida) "
        "JOIN erp_fin.titulo_receber_boleto b ON b.sequencial_titulo_receber = t.sequencial_titulo_receber "
        "WHERE n.sequencial_romaneio = 8001 ORDER BY t.numero_titulo, b.data_criacao DESC, b.id_titulo_receber_boleto DESC")));
    int lidos = 0;
    while (q.next()) {
        SCOPED_TRACE(q.value(0).toString().toStdString());
        const QString codigo = erp::boleto::LinhaDigitavelParaCodigo(q.value(1).toString());
        QFile pdf(pasta.filePath(QStringLiteral("b%1.pdf").arg(lidos)));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(q.value(2).toByteArray());
        pdf.close();
        EXPECT_EQ(erp::boleto::leitura::LeCodigosDeBarras(pdf.fileName()), QStringList{codigo});
        EXPECT_TRUE(codigo.startsWith(QStringLiteral("237")));
        ++lidos;
    }
    EXPECT_EQ(lidos, 5);

    // One title settled at sight; the list shows it settled.
    const qint64 chave = sql(QStringLiteral("SELECT t.sequencial_titulo_receber FROM erp_fin.titulo_receber t "
                                            "WHERE t.numero_titulo = '%1'").arg(faturados.first())).toLongLong();
    receivables::baixa::ParametrosBaixa parametros;
    ASSERT_TRUE(receivables::baixa::CarregaParametros(database.get(), 1, parametros));
    const QList<receivables::baixa::TituloPendente> pendentes = receivables::baixa::CarregaPendentes(database.get(), {chave}, QDate::currentDate());
    ASSERT_EQ(pendentes.size(), 1);
    const receivables::baixa::Proposta baixa =
        receivables::baixa::PropoeBaixa(pendentes.first(), parametros, 1, QDate::currentDate());
    receivables::baixa::GravaBaixaDireta(database.get(), baixa, 1);
    Pesquisa(l, QStringLiteral("100"), true, true);
    ASSERT_TRUE(l->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), chave));
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName(QStringLiteral("VALOR_ABERTO"))->AsCurrency().cents(), 0);
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName(QStringLiteral("VALOR_RECEBIDO_GRID"))->AsCurrency(),
              l->Q_Titulo_Receber->FieldByName(QStringLiteral("VALOR"))->AsCurrency());
    EXPECT_GT(l->Q_Titulo_Receber->FieldByName(QStringLiteral("VALOR"))->AsCurrency().cents(), 0);
    // Settled, it leaves the open titles and carries its settlement date.
    EXPECT_FALSE(sql(QStringLiteral("SELECT data_baixa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1")
                         .arg(chave)).isNull());
    Pesquisa(l, QStringLiteral("100"), true, false);
    EXPECT_FALSE(l->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), chave));
}

}  // namespace
