// The clerk's roads from the host's window on the whole demo database, on a workstation whose
// clock runs in UTC. Each step starts from a menu entry of the window; where the libraries'
// screens it opens cannot be driven through Qt's own classes (their queries and fields are the
// libraries' own), the step runs the same screen or routine of this program on the same database.
//   Incoming invoices: a supplier invoice of two items typed in the editor of "Notas de Entrada",
//   closed by its save, its title in "Títulos a Pagar", paid by remittance and the bank's return.
//   Sales: the demo's orders of load list 8001 listed by order entry, the load list on the
//   billing desk, billed, its NF-e sent to the local document service and authorised, their
//   DANFE printed and read back, the duplicatas printed from the desk on the demo's text form,
//   the titles listed in "Títulos a Receber", their boletos read back with a
//   bar-code scanner to the typeable line, one title settled and gone from the open list.
//   Payables: an approved batch of payable titles sent as a remittance file from "Pagamento
//   Eletrônico", the bank's answer to it read and posted from "Processar Arquivo Retorno", its
//   titles settled.
//   An order typed in the order editor from "Digitação de Pedidos", put on a new load list from
//   the order list, closed and billed at the desk, its NF-e sent, authorised and printed, its
//   titles listed, a boleto scanned and the title settled.
//   Stand-alone invoices: the demo's two-item invoice 9851 of company 98 listed by "Notas Fiscais
//   Avulsas", an item looked at and left (nothing to save is asked), the invoice closed in its
//   editor and printed on the configured pre-printed form; invoice 5005 of company 1 closed, its
//   NF-e sent from the console, authorised and its DANFE printed.
#include "CodigoBarras.h"
#include "FakeEDocService.h"
#include "HostConnection.h"
#include "HostEtapas.h"
#include "HostLibrary.h"
#include "SessaoHost.h"
#include "HostWindow.h"
#include "HttpClient.h"
#include "LeiautesNotaAvulsa.h"
#include "LeitorCodigoBarras.h"
#include "LeituraPdf.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "PercursoHost.h"
#include "RespostaBanco.h"
#include "StdCtrls.h"
#include "DateTime.h"
#include "ToolEdit.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TField.h"
#include "TRDprint.h"
#include "TDatabase.h"
#include "U_AcoesBoletoTitulo.h"
#include "U_ContextoTitulos.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_FaturamentoExecucao.h"
#include "U_Exportacoes.h"
#include "U_GravaBaixa.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Detalhe_Item.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PropostaBaixa.h"
#include "U_eDoc.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "U_Faturamento.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "U_Adiciona_Pedido_Romaneio_Registro.h"
#include "U_Adiciona_Pedido_Romaneio_Tela.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_DigitacaoPedidoTela.h"
#include "TQuery.h"
#include "DBGrids.h"
#include "UiDataBaseFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace erp::test;

ERP_LEIAUTES_NOTA_AVULSA(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

// The company's day: the server's date, which the libraries take as today.
QDate HojeServidor() { return erp::test::sql(QStringLiteral("SELECT current_date")).toDate(); }

const erp::shell::TExportacao kLeiautes[] = {ERP_LEIAUTES_NOTA_AVULSA(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

struct Lancador : erp::DocumentLauncher {
    QStringList abertos, impressos;
    bool Open(const QString &p) override { abertos << p; return true; }
    bool Print(const QString &p) override { impressos << p; return true; }
};

// What a road that sends and prints documents needs of the program, set for the road and
// restored after it whatever happens: the documents opened or printed recorded, the boleto
// actions of the receivables list, the local service over plain http.
struct Documentos {
    Lancador lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    Documentos()
    {
        receivables::DefineAcoesBoleto(&erp::boleto::AcoesBoletoTitulo());
        erp::net::DefinePermiteHttpSemTls(true);
    }
    ~Documentos()
    {
        erp::net::DefinePermiteHttpSemTls(false);
        receivables::DefineAcoesBoleto(nullptr);
        erp::SetDocumentLauncher(anterior);
    }
};

// A one-page PDF whose text is `linhas`, one a line (ASCII only).
QByteArray PdfComTexto(const QStringList &linhas)
{
    QByteArray conteudo = "BT /F1 10 Tf 14 TL 40 800 Td";
    for (const QString &l : linhas)
        conteudo += " (" + l.toLatin1() + ") Tj T*";
    conteudo += " ET";
    const QByteArray objetos[] = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Resources<</Font<</F1 4 0 R>>>>/Contents 5 0 R>>",
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
        "<</Length " + QByteArray::number(conteudo.size()) + ">>\nstream\n" + conteudo + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posicoes;
    for (int i = 0; i < 5; ++i) {
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (qsizetype p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size 6/Root 1 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The document service draws each DANFE from what it authorised: the number and key it holds
// and the total of the text it received. (The local service's own DANFE is a blank page.)
void DanfeDoServico(edoc::testing::FakeEDocService &servico)
{
    servico.http().setHandler([&servico](const erp::net::testing::RecordedRequest &r) {
        erp::net::testing::FakeReply reply;
        static const QRegularExpression arquivo(QStringLiteral("^/arquivos/(\\d{44})\\.pdf$"));
        const QRegularExpressionMatch m = arquivo.match(r.path);
        if (const auto d = m.hasMatch() ? servico.servico().Documento(m.captured(1)) : std::nullopt) {
            const QString total = QRegularExpression(QStringLiteral("^vNF_W16=(.*)$"),
                                                     QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption)
                                      .match(d->texto).captured(1).trimmed();
            reply.body = PdfComTexto({QStringLiteral("DANFE"), QStringLiteral("No ") + d->numero,
                                      QStringLiteral("Chave ") + d->chave, QStringLiteral("Total ") + total});
            reply.headers = {{"Content-Type", "application/pdf"}};
            return reply;
        }
        return servico.answer(r);
    });
}

// A printer on a named pipe (the port must be a device, never a plain file): what the program
// sends to it is read by a thread until Para().
class ImpressoraFifo {
public:
    explicit ImpressoraFifo(const QString &caminho) : m_caminho(QFile::encodeName(caminho))
    {
        if (::mkfifo(m_caminho.constData(), 0600) == 0)
            m_leitor = std::thread([this] { Le(); });
    }
    ~ImpressoraFifo() { Para(); }
    bool Pronta() const { return m_leitor.joinable(); }
    QByteArray Para()
    {
        if (m_leitor.joinable()) {
            m_parar = true;
            const int fd = ::open(m_caminho.constData(), O_WRONLY);  // wakes a reader waiting for a writer
            if (fd >= 0)
                ::close(fd);
            m_leitor.join();
        }
        std::lock_guard<std::mutex> l(m_mutex);
        return m_lido;
    }

private:
    void Le()
    {
        while (!m_parar) {
            const int fd = ::open(m_caminho.constData(), O_RDONLY);
            if (fd < 0)
                return;
            char bloco[4096];
            ssize_t n;
            while ((n = ::read(fd, bloco, sizeof bloco)) > 0) {
                std::lock_guard<std::mutex> l(m_mutex);
                m_lido.append(bloco, n);
            }
            ::close(fd);
        }
    }
    QByteArray m_caminho;
    std::atomic<bool> m_parar{false};
    std::mutex m_mutex;
    QByteArray m_lido;
    std::thread m_leitor;
};

// Every text a table view shows, row by row (cells joined by '|').
QStringList Linhas(QTableView *g)
{
    QStringList linhas;
    if (!g || !g->model())
        return linhas;
    QAbstractItemModel *m = g->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k)
            c << m->data(m->index(r, k)).toString();
        linhas << c.join(QLatin1Char('|'));
    }
    return linhas;
}

// The bar codes a scanner reads from a boleto's PDF.
QStringList CodigosLidos(const QByteArray &boleto)
{
    QTemporaryDir pasta;
    QFile pdf(pasta.filePath(QStringLiteral("boleto.pdf")));
    if (!pasta.isValid() || !pdf.open(QIODevice::WriteOnly))
        return {QStringLiteral("(não gravado)")};
    pdf.write(boleto);
    pdf.close();
    return erp::boleto::leitura::LeCodigosDeBarras(pdf.fileName());
}

class HostEstrada : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        carregaDemo();
        // The clerk of the session: company 1, the demo region, rights to see orders and titles.
        sql("INSERT INTO erp_fin.regiao_usuario (usuario, sequencial_regiao_venda) VALUES (upper(session_user), 901), "
            "(upper(session_user), 621) ON CONFLICT DO NOTHING");
        sql("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 1"
            " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user) AND codigo_empresa = 1)");
        sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos, visualizar_titulo_receber) "
            "SELECT 9903, 'Faturista', upper(session_user), 1, 1 WHERE NOT EXISTS "
            "(SELECT 1 FROM erp_rh.funcionario WHERE username = upper(session_user))");
        // The employee row the demo gives whoever loads it sees the orders and titles of every clerk too.
        sql("UPDATE erp_rh.funcionario SET visualizar_pedidos = 1, visualizar_titulo_receber = 1 WHERE username = upper(session_user)");
        AbreSessaoHost(settings, conexao, bibliotecas, carregadas,
                       {{QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFaturamento")},
                       {QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFinanceiro")},
                       {QStringLiteral(ERP_HOST_DIR), QStringLiteral("ErpHostTelas")}});
    }
    static void TearDownTestSuite() { FechaSessaoHost(conexao, bibliotecas, carregadas); }
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        ASSERT_EQ(qgetenv("TZ"), QByteArray("UTC"));
        ASSERT_EQ(carregadas.size(), 3);
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), erp.pkg_erp__set_empresa(1)");
        janela = std::make_unique<HostWindow>(carregadas, conexao);
    }
    void TearDown() override
    {
        janela.reset();
        UiDataBaseTest::TearDown();
    }
    QAction *Entrada(const QString &menu, const QString &texto)
    {
        for (QAction *m : janela->menuBar()->actions())
            if (m->text() == menu && m->menu())
                for (QAction *a : m->menu()->actions())
                    if (a->text() == texto)
                        return a;
        ADD_FAILURE() << "no entry " << texto.toStdString() << " in " << menu.toStdString();
        static QAction nada;
        return &nada;
    }
    // "Títulos a Receber" from the window, searched for the titles whose number starts with
    // `inicio` among the open ones: the rows its grid shows.
    QStringList TitulosListados(const QString &inicio)
    {
        QStringList linhas, mensagens;
        Percorre(Entrada(QStringLiteral("F&inanceiro"), QStringLiteral("Títulos a Receber")),
                 {{QStringLiteral("F_Titulo_Receber_Novo"),
                   [&](QWidget *w) {
                       if (auto *c = Filho<QAbstractButton>(w, "CB_Abertos"))
                           c->setChecked(true);
                       if (auto *c = Filho<QAbstractButton>(w, "CB_Liquidados"))
                           c->setChecked(false);
                       if (auto *c = Filho<QAbstractButton>(w, "CB_Vencidos"))
                           c->setChecked(false);
                       for (const auto &[nome, item] : {std::pair{"CB_Campo", "Numero Titulo"}, std::pair{"CB_Operador", "Iniciado"}}) {
                           auto *c = Filho<QComboBox>(w, nome);
                           if (!c)
                               continue;
                           const int i = c->findText(QLatin1String(item));
                           EXPECT_GE(i, 0) << item;
                           c->setCurrentIndex(i);
                           Q_EMIT c->activated(i);  // as the clerk's choice
                       }
                       if (auto *e = Filho<QLineEdit>(w, "E_Conteudo"))
                           e->setText(inicio);
                       Clica(w, "B_Pesquisa");
                       linhas = Linhas(Filho<QTableView>(w, "DBGrid1"));
                       QTimer::singleShot(0, w, [w] { w->close(); });
                   }}},
                 &mensagens);
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
        return linhas;
    }

    // Company 1 sends its documents to the local document service.
    static void UsaServico(const edoc::testing::FakeEDocService &servico)
    {
        sql(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = %1, edoc_grupo = '%2', edoc_usuario = '%3', "
                           "edoc_senha = '%4' WHERE codigo_empresa = 1")
                .arg(servico.port())
                .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo), QLatin1String(edoc::testing::FakeEDocService::kUsuario),
                     QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    }
    // The load list's NF-e in the document console: sent, then every one printed.
    void EnviaEImprime(qint64 romaneio)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, romaneio);
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            click(QStringLiteral("btnEnvia"));
            click(QStringLiteral("b_SelecionarTodos"));
            dialogs.expectMessage(QStringLiteral("impressos"));
            click(QStringLiteral("btnImprime"));
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }
    // "Notas Fiscais Avulsas" from the window: the host's list, set up by `prepara`, searched (the
    // rows it shows are returned); then the same list of this program, where invoice `nota` is
    // closed in its editor (`editor` runs first in it) and handed to `depois`.
    QStringList FechaNaListaAvulsa(qint64 nota, const std::function<void(QWidget *)> &prepara,
                                   const std::function<void(TF_Nota_Avulsa_Detalhe &)> &editor,
                                   const std::function<void(TF_Nota_Avulsa &)> &depois, QStringList *mensagens)
    {
        QStringList listadas;
        Percorre(Entrada(QStringLiteral("&Faturamento"), QStringLiteral("Notas Fiscais Avulsas")),
                 {{QStringLiteral("F_Nota_Avulsa"),
                   [&](QWidget *w) {
                       QTimer::singleShot(0, w, [&, w] {
                           prepara(w);
                           Clica(w, "B_Localiza");
                           for (QTableView *g : w->findChildren<QTableView *>())
                               listadas << Linhas(g);
                           QPointer<TF_Nota_Avulsa> lista = CreateForm<TF_Nota_Avulsa>(Application);
                           lista->DoCreate();
                           lista->CkbEmitidas->SetChecked(true);
                           lista->FormShow(lista);
                           if (lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota)) {
                               dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
                                   editor(e);
                                   e.b_conferir_notaClick(e.b_conferir_nota);
                                   if (e.ModalResult() == mrNone)
                                       e.Close();
                               });
                               lista->Detalhe->AlteraRegistro(&lista->Q_Nota_Saida);
                               lista->B_LocalizaClick(lista);
                               EXPECT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota));
                               depois(*lista);
                           } else {
                               ADD_FAILURE() << nota << " is not in the list of this program";
                           }
                           lista->Free();
                           w->close();
                       });
                   }}},
                 mensagens);
        return listadas;
    }
    // "Pagamento Eletrônico": batch `lote` chosen and sent (its file in `pasta`); the bank's answer
    // to it read and posted from "Processar Arquivo Retorno", whose report is `resultado`.
    void EnviaERetorna(qint64 lote, const QTemporaryDir &pasta, QString *resultado, QStringList &mensagens)
    {
        Percorre(Entrada(QStringLiteral("F&inanceiro"), QStringLiteral("&Pagamento Eletrônico...")),
                 {{QStringLiteral("QDialog"),
                   [&](QWidget *w) {
                       // Posted: the writer's messages are modal windows of their own.
                       QTimer::singleShot(0, w, [&, w] {
                           auto *t = w->findChild<QTableWidget *>();
                           ASSERT_TRUE(t);
                           int linha = -1;
                           for (int r = 0; r < t->rowCount(); ++r)
                               if (t->item(r, 0)->text().toLongLong() == lote)
                                   linha = r;
                           EXPECT_GE(linha, 0) << "the batch is listed";
                           t->selectRow(linha);
                           for (QPushButton *b : w->findChildren<QPushButton *>())
                               if (b->text() == QStringLiteral("&Enviar") && linha >= 0)
                                   b->click();
                           w->close();
                       });
                   }}},
                 &mensagens);
        EXPECT_EQ(sql(QStringLiteral("SELECT situacao FROM erp_fin.pagamento_eletronico WHERE sequencial_pagamento = %1").arg(lote)).toString(),
                  QStringLiteral("E"))
            << mensagens.join(QLatin1Char('|')).toStdString();
        const QStringList arquivos = QDir(pasta.path()).entryList({QStringLiteral("*.REM")}, QDir::Files);
        ASSERT_EQ(arquivos.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();

        // The bank's answer, read and posted from "Processar Arquivo Retorno".
        QFile remessa(pasta.filePath(arquivos.first()));
        ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
        const QString retorno = pasta.filePath(QStringLiteral("DEMO.RET"));
        QFile r(retorno);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(erp::test::RespostaDoBanco(remessa.readAll()));
        r.close();
        Percorre(Entrada(QStringLiteral("F&inanceiro"), QStringLiteral("Processar Arquivo &Retorno...")),
                 {{QStringLiteral("QDialog"),
                   [&](QWidget *w) {
                       QTimer::singleShot(0, w, [&, w] {
                           auto *banco = w->findChild<QComboBox *>();
                           banco->setCurrentIndex(banco->findData(341));
                           EXPECT_GE(banco->currentIndex(), 0);
                           w->findChild<QLineEdit *>()->setText(retorno);
                           for (const QString &botao : {QStringLiteral("&Ler Retorno"), QStringLiteral("&Processa Retorno")})
                               for (QPushButton *b : w->findChildren<QPushButton *>())
                                   if (b->text() == botao) {
                                       EXPECT_TRUE(b->isEnabled()) << botao.toStdString();
                                       b->click();
                                   }
                           *resultado = w->findChild<QPlainTextEdit *>()->toPlainText();
                           w->close();
                       });
                   }}},
                 &mensagens);
    }
    // "Liquidação de Títulos": the title settled at sight, today.
    void Liquida(qint64 chave, QStringList *mensagens)
    {
        Percorre(Entrada(QStringLiteral("&Contas"), QStringLiteral("Liquidação de Títulos")),
                 {{QStringLiteral("F_Recebimento_Titulo"),
                   [&](QWidget *w) {
                       receivables::baixa::ParametrosBaixa parametros;
                       ASSERT_TRUE(receivables::baixa::CarregaParametros(database.get(), 1, parametros));
                       const QList<receivables::baixa::TituloPendente> pendentes =
                           receivables::baixa::CarregaPendentes(database.get(), {chave}, HojeServidor());
                       ASSERT_EQ(pendentes.size(), 1);
                       receivables::baixa::GravaBaixaDireta(
                           database.get(), receivables::baixa::PropoeBaixa(pendentes.first(), parametros, 1, HojeServidor()), 1);
                       w->close();
                   }}},
                 mensagens);
    }

    static inline HostConnectionSettings settings;
    static inline QSqlDatabase conexao;
    static inline std::list<HostLibrary> bibliotecas;
    static inline QList<HostLibrary *> carregadas;
    std::unique_ptr<HostWindow> janela;
};

TEST_F(HostEstrada, OrdersBilledSentAuthorisedPrintedCollectedWithBoletosThatScanAndSettled)
{
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    Documentos documentos;
    Lancador &lancador = documentos.lancador;
    edoc::testing::FakeEDocService servico(sql("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    DanfeDoServico(servico);
    // The duplicatas' text form goes to the printer port, here a file.
    QTemporaryDir porta;
    ASSERT_TRUE(porta.isValid());
    ImpressoraFifo impressora(porta.filePath(QStringLiteral("prn")));
    ASSERT_TRUE(impressora.Pronta());
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("impressao")).setValue(QStringLiteral("portas/PRN"), porta.filePath(QStringLiteral("prn")));
    UsaServico(servico);
    sql("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1 WHERE codigo_empresa = 1");
    const QStringList pedidos = sql("SELECT string_agg(numero_pedido::text, ',' ORDER BY numero_pedido) FROM erp_ven.pedido "
                                    "WHERE sequencial_romaneio = 8001").toString().split(QLatin1Char(','));
    ASSERT_EQ(pedidos.size(), 3);

    // Order entry lists the load list's orders.
    QStringList mensagens, listados;
    Percorre(Entrada(QStringLiteral("&Vendas"), QStringLiteral("Digitação de Pedidos")),
             {{QStringLiteral("F_DigitacaoPedido"),
               [&](QWidget *w) {
                   if (auto *todas = w->findChild<QAbstractButton *>(QStringLiteral("chkTodasSituacoes")))
                       todas->setChecked(true);
                   Clica(w, "B_Localiza");
                   listados = Linhas(w->findChild<QTableView *>(QStringLiteral("grd_Pedido")));
                   w->close();
               }}},
             &mensagens);
    for (const QString &p : pedidos)
        EXPECT_FALSE(listados.filter(QRegularExpression(QStringLiteral("(^|\\|)%1(\\||$)").arg(p))).isEmpty())
            << "order " << p.toStdString() << " listed: " << mensagens.join(QLatin1Char('|')).toStdString();

    // The billing desk: load list 8001 listed; billed; its NF-e sent from the document console,
    // authorised, their DANFE printed.
    QStringList desk;
    bool previaDuplicatas = false;
    Percorre(Entrada(QStringLiteral("&Faturamento"), QStringLiteral("Faturamento")),
             {{QStringLiteral("F_Faturamento"),
               [&](QWidget *w) {
                   desk = Linhas(w->findChild<QTableView *>(QStringLiteral("cxGrid1")));
                   faturamento::DadosFaturamento d;
                   d.romaneio = 8001;
                   d.codigoEmpresa = 1;
                   d.dataFaturamento = HojeServidor();
                   faturamento::TExecucaoFaturamento execucao(database.get());
                   execucao.Executa(d);

                   EnviaEImprime(8001);
                   // "Duplicata" on the desk for the load list just billed.
                   QTimer::singleShot(0, w, [w] {
                       Clica(w, "b_imprime_duplicata");
                       w->close();
                   });
               }},
              {QStringLiteral("F_Faturamento_Impressao_Parametros"),
               [](QWidget *w) {
                   for (const char *nome : {"Romaneio_Inicial", "Romaneio_Final"})
                       if (auto *e = Filho<QLineEdit>(w, nome))
                           e->setText(QStringLiteral("8001"));
                   Clica(w, "B_OK");
               }},
              // The duplicatas shown first, printed from their preview.
              {QStringLiteral("F_Preview"), [&previaDuplicatas](QWidget *w) {
                   previaDuplicatas = true;
                   QTimer::singleShot(0, w, [w] { Clica(w, "B_Imprime"); });
               }}},
             &mensagens);
    EXPECT_TRUE(previaDuplicatas) << "the duplicatas' preview: " << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Duplicatas impressas."))) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(desk.filter(QStringLiteral("8001")).isEmpty()) << "the desk lists load list 8001";
    EXPECT_EQ(sql("SELECT string_agg(f.situacao, '' ORDER BY n.nota_saida) FROM erp_mat.nota_saida n "
                  "JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) WHERE n.sequencial_romaneio = 8001").toString(),
              QStringLiteral("AAA"));
    // The DANFE printed: one file holding each invoice's number, key and total.
    const QStringList danfes = lancador.impressos.filter(QRegularExpression(QStringLiteral("/Danfe[^/]*\\.pdf$")));
    ASSERT_EQ(danfes.size(), 1) << lancador.impressos.join(QLatin1Char('|')).toStdString();
    const QString danfe = TextoPdf(danfes.first());
    EXPECT_EQ(PaginasPdf(danfes.first()), 3);
    QSqlQuery notas(conexao);
    ASSERT_TRUE(notas.exec(QStringLiteral(
        "SELECT f.numero_documento, f.chave_acesso, to_char(n.valor_total, 'FM999999990.00') FROM erp_mat.nota_saida n "
        "JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) WHERE n.sequencial_romaneio = 8001 ORDER BY n.nota_saida")));
    int lidas = 0;
    while (notas.next()) {
        ++lidas;
        EXPECT_EQ(notas.value(1).toString().size(), 44);
        for (const QString &linha : {QStringLiteral("No ") + notas.value(0).toString(), QStringLiteral("Chave ") + notas.value(1).toString(),
                                     QStringLiteral("Total ") + notas.value(2).toString()})
            EXPECT_TRUE(danfe.contains(linha)) << linha.toStdString() << " in:\n" << danfe.toStdString();
    }
    EXPECT_EQ(lidas, 3);

    // "Títulos a Receber" lists the billed titles.
    const QStringList faturados = sql("SELECT string_agg(t.numero_titulo, ',' ORDER BY t.numero_titulo) FROM erp_fin.titulo_receber t "
                                      "JOIN erp_mat.nota_saida n USING (sequencial_nota_saida) WHERE n.sequencial_romaneio = 8001")
                                      .toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    ASSERT_EQ(faturados.size(), 5) << faturados.join(QLatin1Char(',')).toStdString();
    // The duplicatas printed on the demo's text form: a block for each title, marked printed.
    const QString duplicatas = QString::fromLatin1(impressora.Para());
    ASSERT_FALSE(duplicatas.isEmpty()) << "the duplicatas printed: " << mensagens.join(QLatin1Char('|')).toStdString();
    for (const QString &t : faturados)
        EXPECT_TRUE(duplicatas.contains(t)) << t.toStdString() << " in:\n" << duplicatas.toStdString();
    // ...and marked printed: billing leaves a title's duplicata "G" (not printed) for the form to mark "I".
    EXPECT_EQ(sql("SELECT string_agg(coalesce(t.situacao_duplicata, '-'), '' ORDER BY t.numero_titulo) FROM erp_fin.titulo_receber t "
                  "JOIN erp_mat.nota_saida n USING (sequencial_nota_saida) WHERE n.sequencial_romaneio = 8001")
                  .toString(),
              QStringLiteral("IIIII"));

    QString prefixo = faturados.first();  // what every billed title's number starts with
    for (const QString &t : faturados)
        while (!t.startsWith(prefixo))
            prefixo.chop(1);
    ASSERT_FALSE(prefixo.isEmpty());
    QStringList lista = TitulosListados(prefixo);
    for (const QString &t : faturados)
        EXPECT_EQ(lista.filter(t).size(), 1) << t.toStdString() << " listed once: " << lista.join(QLatin1Char('\n')).toStdString();

    // Each title's newest boleto scans back to its typeable line.
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT DISTINCT ON (t.numero_titulo) t.numero_titulo, t.linha_digitavel_boleto, b.boleto_impresso "
        "FROM erp_fin.titulo_receber t JOIN erp_mat.nota_saida n USING (sequencial_nota_saida) "
        "JOIN erp_fin.titulo_receber_boleto b ON b.sequencial_titulo_receber = t.sequencial_titulo_receber "
        "WHERE n.sequencial_romaneio = 8001 ORDER BY t.numero_titulo, b.data_criacao DESC, b.id_titulo_receber_boleto DESC")));
    QStringList lidos;
    while (q.next()) {
        SCOPED_TRACE(q.value(0).toString().toStdString());
        EXPECT_EQ(CodigosLidos(q.value(2).toByteArray()), QStringList{erp::boleto::LinhaDigitavelParaCodigo(q.value(1).toString())});
        lidos << q.value(0).toString();
    }
    EXPECT_EQ(lidos, faturados) << "every title has its boleto";

    // "Liquidação de Títulos": the first title settled at sight; it leaves the open list.
    const qint64 chave = sql(QStringLiteral("SELECT sequencial_titulo_receber FROM erp_fin.titulo_receber WHERE numero_titulo = '%1'")
                                 .arg(faturados.first())).toLongLong();
    Liquida(chave, &mensagens);
    EXPECT_FALSE(sql(QStringLiteral("SELECT data_baixa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(chave))
                     .isNull());
    lista = TitulosListados(prefixo);
    EXPECT_TRUE(lista.filter(faturados.first()).isEmpty()) << "settled, it leaves the open titles";
    EXPECT_EQ(lista.filter(faturados.last()).size(), 1);
}

// An order typed in the order editor from "Digitação de Pedidos" (client 6204 of the demo, a box
// and a kilogram product), approved by the credit department (the host's approval step), put on
// a new load list from the list's "Gerar Romaneio", shipped (the host's shipping step), closed and
// billed at the desk, its NF-e sent, authorised and its DANFE printed, its title listed in
// "Títulos a Receber", its boleto scanned and the title settled.
TEST_F(HostEstrada, AnOrderTypedInTheEditorIsLoadedBilledSentAndItsTitleSettled)
{
    Documentos documentos;
    Lancador &lancador = documentos.lancador;
    edoc::testing::FakeEDocService servico(sql("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    DanfeDoServico(servico);
    sql("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1 WHERE codigo_empresa = 1");
    UsaServico(servico);
    sql("UPDATE erp_rh.funcionario SET permite_gerar_rom_tela_pedido = 1 WHERE username = upper(session_user)");
    RegistraAdicionaPedidoRomaneio();

    // The order typed: header, two items through the item editor, saved and closed.
    QStringList mensagens;
    qint64 pedido = 0;
    QString romaneio;
    Percorre(Entrada(QStringLiteral("&Vendas"), QStringLiteral("Digitação de Pedidos")),
             {{QStringLiteral("F_DigitacaoPedido"),
               [&](QWidget *w) {
                   QTimer::singleShot(0, w, [&, w] {
                       QPointer<TF_DigitacaoPedidoTela> tela = CreateForm<TF_DigitacaoPedidoTela>(Application);
                       showAndActivate(tela);
                       dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &f) {
                           for (const auto &[campo, texto] : {std::pair{"DBEdit4", "6204"}, std::pair{"DBEdit1", "6210"},
                                                              std::pair{"DBEdit3", "8001"}, std::pair{"DBEdit5", "200"},
                                                              std::pair{"DBEdit6", "28"}, std::pair{"DBEdit11", "621"}}) {
                               retype(QLatin1String(campo), QLatin1String(texto), &f);
                               key(Qt::Key_Tab);
                           }
                           // Table 200 lets the clerk type the price (within its band); the price typed,
                           // the editor saves the item and starts the next one.
                           dialogs.expectModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto &item) {
                               for (const auto &[produto, quantidade, preco] : {std::tuple{"10101", "10", "23,40"},
                                                                                std::tuple{"10102", "25,5", "66,00"}}) {
                                   type(QStringLiteral("Codigo_Produto"), QLatin1String(produto), &item);
                                   focus(QStringLiteral("DBEdit2"), &item);
                                   retype(QStringLiteral("DBEdit2"), QLatin1String(quantidade), &item);
                                   focus(QStringLiteral("DBEdit3"), &item);
                                   retype(QStringLiteral("DBEdit3"), QLatin1String(preco), &item);
                                   key(Qt::Key_Tab);
                               }
                               dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
                               click(QStringLiteral("B_Sair"), &item);  // the next item left untyped
                           });
                           click(QStringLiteral("B_Adiciona"), &f);
                           dialogs.expectMessage(QStringLiteral("Fechar o pedido?"), mrYes);
                           click(QStringLiteral("B_Grava"), &f);
                           if (f.Visible())
                               click(QStringLiteral("B_Sair"), &f);
                       });
                       click(QStringLiteral("B_Novo"), tela);
                       pedido = tela->MainTable->Active() && !tela->MainTable->IsEmpty()
                                    ? tela->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt()
                                    : 0;
                       if (pedido > 0) {
                           // The credit department approves it (the host's step).
                           const ResultadoEtapa aprovado = AprovaPedido(conexao, pedido);
                           EXPECT_TRUE(aprovado.ok) << aprovado.mensagem.toStdString();
                           click(QStringLiteral("B_Localiza"), tela);
                           dialogs.expectModal<TF_AdicionaPedidoRomaneio>([&](TF_AdicionaPedidoRomaneio &f) {
                               ASSERT_TRUE(f.Q_Pedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido));
                               f.DBGrid1->selectRow(f.DBGrid1->currentIndex().row());
                               f.b_AdicionaClick(nullptr);
                               romaneio = f.sequencial_romaneio;
                               dialogs.expectMessage(QStringLiteral("Romaneio %1 enviado para a expedição.").arg(romaneio));
                               f.b_EnviarClick(nullptr);
                               f.Close();
                           });
                           click(QStringLiteral("B_Carregamento"), tela);
                       }
                       if (tela)
                           tela->Free();
                       w->close();
                   });
               }}},
             &mensagens);
    ASSERT_GT(pedido, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT fechado || ' ' || codigo_cliente || ' ' || sequencial_condicao_pagamento FROM erp_ven.pedido "
                                 "WHERE sequencial_pedido = %1").arg(pedido)).toString(),
              QStringLiteral("1 6204 621"));
    ASSERT_FALSE(romaneio.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    const qint64 carga = romaneio.toLongLong();
    // Shipping (the host's step) loads the truck: ten boxes weighing 183,4 kg and the 25,5 kg of
    // picanha, the order shipped, the carrier and plate on the load list.
    Expedicao expedicao;
    expedicao.romaneio = carga;
    expedicao.placa = QStringLiteral("IKR2B31");
    expedicao.ufPlaca = QStringLiteral("RS");
    expedicao.transportadora = 8001;
    expedicao.modalidadeFrete = 0;
    expedicao.itens << ItemExpedido{sql(QStringLiteral("SELECT sequencial_item_pedido FROM erp_ven.item_pedido "
                                                       "WHERE sequencial_pedido = %1 AND tipo_unidade_medida = 'U'").arg(pedido))
                                        .toLongLong(),
                                    QString(), QStringLiteral("183,4")};
    const ResultadoEtapa expedido = ExpedeRomaneio(conexao, expedicao);
    ASSERT_TRUE(expedido.ok) << expedido.mensagem.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(tipo_unidade_medida || quantidade_expedido::float8 || '/' || quantidade_peso::float8, "
                                 "' ' ORDER BY sequencial_item_pedido) FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                      .arg(pedido)).toString(),
              QStringLiteral("U10/183.4 P1/25.5"));
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(tipo_unidade_medida || quantidade::float8, ' ' ORDER BY sequencial_item_pedido) "
                                 "FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido)).toString(),
              QStringLiteral("U10 P25.5"));

    // The desk: the load list closed (its seal typed), billed, its NF-e sent and authorised.
    QStringList desk;
    Percorre(Entrada(QStringLiteral("&Faturamento"), QStringLiteral("Faturamento")),
             {{QStringLiteral("F_Faturamento"),
               [&](QWidget *w) {
                   desk = Linhas(w->findChild<QTableView *>(QStringLiteral("cxGrid1")));
                   QTimer::singleShot(0, w, [&, w] {
                       QPointer<TF_Faturamento> f = CreateForm<TF_Faturamento>(Application);
                       showAndActivate(f);
                       f->cbPendentes->SetChecked(true);
                       f->cbAptosFaturar->SetChecked(true);
                       click(QStringLiteral("B_Localiza"), f);
                       auto marca = [&] {
                           ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), carga));
                           f->Q_Romaneio->Edit();
                           f->Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->SetAsInteger(1);
                           f->Q_Romaneio->Post();
                       };
                       marca();
                       EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString(), QStringLiteral("P"));
                       dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &r) {
                           f->Q_Romaneio->FieldByName(QStringLiteral("NUMERO_LACRE"))->SetAsString(QStringLiteral("LC-90001"));
                           // Under the multi-CT-e integration the clerk picks the transport operation.
                           auto *operacao = r.findChild<QComboBox *>(QStringLiteral("cmbTipoOperacaoTransportadora"));
                           ASSERT_TRUE(operacao && operacao->isVisible());
                           const int i = operacao->findText(QStringLiteral("VENDA"), Qt::MatchStartsWith);
                           ASSERT_GE(i, 0);
                           operacao->setCurrentIndex(i);
                           Q_EMIT operacao->activated(i);
                           dialogs.expectMessage(QStringLiteral("Deseja fechar o Romaneio? "), mrYes);
                           click(QStringLiteral("btnEncerrar"), &r);
                           click(QStringLiteral("B_Grava"), &r);
                           if (r.Visible())
                               click(QStringLiteral("B_Sair"), &r);
                       });
                       click(QStringLiteral("b_fechamento"), f);
                       click(QStringLiteral("B_Localiza"), f);
                       marca();
                       EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString(), QStringLiteral("A"));
                       dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
                       dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
                       click(QStringLiteral("b_faturar"), f);
                       f->Free();

                       EnviaEImprime(carga);
                       w->close();
                   });
               }}},
             &mensagens);
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(f.situacao || ' ' || n.valor_total, ',') FROM erp_mat.nota_saida n "
                                 "JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) WHERE n.sequencial_pedido = %1").arg(pedido))
                  .toString(),
              QStringLiteral("A 5974.56"))  // 183,4 kg x 23,40 + 25,5 kg x 66,00
        << mensagens.join(QLatin1Char('|')).toStdString();

    // Its DANFE printed: the invoice's number and total.
    const QString nota = sql(QStringLiteral("SELECT nota_saida FROM erp_mat.nota_saida WHERE sequencial_pedido = %1").arg(pedido)).toString();
    const QStringList danfes = lancador.impressos.filter(QRegularExpression(QStringLiteral("/Danfe[^/]*\\.pdf$")));
    ASSERT_EQ(danfes.size(), 1) << lancador.impressos.join(QLatin1Char('|')).toStdString();
    const QString danfe = TextoPdf(danfes.first());
    for (const QString &linha : {QStringLiteral("No ") + nota, QStringLiteral("Total 5974.56")})
        EXPECT_TRUE(danfe.contains(linha)) << linha.toStdString() << " in:\n" << danfe.toStdString();

    // Its one instalment at 28 days, in "Títulos a Receber".
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(t.numero_titulo || '=' || t.valor || '@' || (t.data_vencimento::date - t.data_emissao::date), ',' "
                                 "ORDER BY t.numero_titulo) FROM erp_fin.titulo_receber t JOIN erp_mat.nota_saida n USING (sequencial_nota_saida) "
                                 "WHERE n.sequencial_pedido = %1").arg(pedido)).toString(),
              QStringLiteral("%1-1=5974.56@28").arg(nota));
    const QStringList lista = TitulosListados(nota + QLatin1Char('-'));
    EXPECT_EQ(lista.filter(nota + QStringLiteral("-1")).size(), 1) << lista.join(QLatin1Char('\n')).toStdString();

    // The title's boleto scans back to its typeable line; the title settled leaves the open list.
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT t.sequencial_titulo_receber, t.linha_digitavel_boleto, b.boleto_impresso "
                                      "FROM erp_fin.titulo_receber t JOIN erp_fin.titulo_receber_boleto b USING (sequencial_titulo_receber) "
                                      "WHERE t.numero_titulo = '%1-1' ORDER BY b.data_criacao DESC, b.id_titulo_receber_boleto DESC LIMIT 1")
                           .arg(nota)));
    ASSERT_TRUE(q.next()) << "the title has its boleto";
    EXPECT_EQ(CodigosLidos(q.value(2).toByteArray()), QStringList{erp::boleto::LinhaDigitavelParaCodigo(q.value(1).toString())});
    const qint64 chave = q.value(0).toLongLong();
    Liquida(chave, &mensagens);
    EXPECT_TRUE(TitulosListados(nota + QLatin1Char('-')).filter(nota + QStringLiteral("-1")).isEmpty())
        << "settled, it leaves the open titles";
}

// A payable title typed in its editor from "Títulos a Pagar" with its payment data (a credit in
// the supplier's Itaú account), put in an approved batch by the host's own batch step (not one
// of these libraries), sent as a remittance from "Pagamento Eletrônico", the bank's answer posted
// from "Processar Arquivo Retorno" and the title settled.
TEST_F(HostEstrada, APayableTitleTypedWithItsPaymentDataIsRemittedAnsweredAndSettled)
{
    // The clerk types titles of the demo's species and sees payable titles.
    sql("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT e, upper(session_user) "
        "FROM generate_series(1, 5) e ON CONFLICT DO NOTHING");
    sql("UPDATE erp_rh.funcionario SET visualizar_titulo_pagar = 1 WHERE username = upper(session_user)");
    QStringList mensagens;
    qint64 titulo = 0;
    Percorre(Entrada(QStringLiteral("&Contas"), QStringLiteral("Títulos a Pagar")),
             {{QStringLiteral("F_Titulo_Pagar"),
               [&](QWidget *w) {
                   QTimer::singleShot(0, w, [&, w] {
                       QPointer<TF_Titulo_Pagar> lista = CreateForm<TF_Titulo_Pagar>(Application);
                       lista->AbreTitulos(0, 0, "S", "N", "N");
                       dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
                           type(QStringLiteral("DBEdit_Numero"), QStringLiteral("NF 9901"));
                           type(QStringLiteral("DBEdit_Fornecedor"), QStringLiteral("5001"));
                           type(QStringLiteral("DBDate_VencimentoOriginal"), HojeServidor().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
                           pressTab();
                           type(QStringLiteral("DBEdit_Valor"), QStringLiteral("750"));
                           focus(QStringLiteral("DBEdit_Despesas"));
                           click(QStringLiteral("B_Grava"));
                       });
                       lista->B_NovoClick(nullptr);
                       titulo = sql("SELECT coalesce(max(sequencial_titulo_pagar), 0) FROM erp_fin.titulo_pagar "
                                    "WHERE numero_titulo = 'NF 9901'").toLongLong();
                       if (titulo > 0) {
                           // Its payment data at the paying bank: a credit in the supplier's account.
                           dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade &f) {
                               for (const auto &[campo, texto] :
                                    {std::pair{"edtModalidade", "01"}, std::pair{"edtFinalidade", "20"}, std::pair{"edtTipoDocumento", "05"},
                                     std::pair{"edtBancoFornecedor", "341"}, std::pair{"edtAgenciaFornecedor", "1234"},
                                     std::pair{"edtDigitoAgencia", "5"}, std::pair{"edtContaFornecedor", "55555"},
                                     std::pair{"edtDigitoConta", "1"}}) {
                                   retype(QLatin1String(campo), QLatin1String(texto), &f);
                                   pressTab();
                               }
                               click(QStringLiteral("B_Grava"), &f);
                           });
                           EXPECT_EQ(AbreDadosPagamentoTitulo(titulo, 341), mrOk);
                       }
                       lista->Free();
                       w->close();
                   });
               }}},
             &mensagens);
    ASSERT_GT(titulo, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT modalidade_pagamento || ' ' || codigo_banco_fornecedor || ' ' || codigo_agencia_fornecedor || ' ' || "
                                 "conta_corrente || '-' || digito_conta_corrente FROM erp_fin.titulo_pagar_modalidade "
                                 "WHERE sequencial_titulo_pagar = %1").arg(titulo)).toString(),
              QStringLiteral("01 341 1234 55555-1"));

    // The host's batch step puts it in an approved batch of the Itaú paying account, at its 750,00.
    qint64 lote = 0;
    const ResultadoEtapa formado = FormaLotePagamento(conexao, 10, HojeServidor(), {titulo}, &lote);
    ASSERT_TRUE(formado.ok) << formado.mensagem.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(valor_pagamento::text, ' ') FROM erp_fin.item_pagamento_eletronico "
                                 "WHERE sequencial_pagamento = %1").arg(lote)).toString(),
              QStringLiteral("750.00"));

    // Sent, answered and posted from the host's bank jobs (which attach their own "Data_Base").
    database.reset();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    sql(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/'").arg(pasta.path()));
    QString resultado;
    EnviaERetorna(lote, pasta, &resultado, mensagens);
    // Paid on the date of the bank's answer.
    EXPECT_EQ(sql(QStringLiteral("SELECT to_char(data_baixa, 'DD/MM/YYYY') FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1")
                      .arg(titulo)).toString(),
              QStringLiteral("10/03/2026"))
        << resultado.toStdString() << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(resultado.contains(QStringLiteral("Títulos baixados: 1"))) << resultado.toStdString();
}

TEST_F(HostEstrada, PayableBatchSentAsARemittanceAnsweredByTheBankAndItsTitlesSettled)
{
    // The host's payment screens attach their own "Data_Base" to the host's connection.
    database.reset();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    sql(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/'").arg(pasta.path()));
    const qint64 lote = sql("SELECT min(sequencial_pagamento) FROM erp_fin.v_pagamento_eletronico WHERE situacao = 'A' AND codigo_banco = 341")
                            .toLongLong();
    ASSERT_GT(lote, 0) << "the demo has an approved batch for bank 341";
    const int titulos = sql(QStringLiteral("SELECT count(DISTINCT sequencial_titulo_pagar) FROM erp_fin.item_pagamento_eletronico "
                                           "WHERE sequencial_pagamento = %1").arg(lote)).toInt();
    ASSERT_GT(titulos, 0);

    // "Títulos a Pagar" opens on the demo's titles.
    QStringList mensagens;
    const QStringList vistos = Percorre(Entrada(QStringLiteral("&Contas"), QStringLiteral("Títulos a Pagar")),
                                        {{QStringLiteral("F_Titulo_Pagar"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}}, &mensagens);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("F_Titulo_Pagar")}) << mensagens.join(QLatin1Char('|')).toStdString();

    QString resultado;
    EnviaERetorna(lote, pasta, &resultado, mensagens);
    const int baixados = sql(QStringLiteral("SELECT count(DISTINCT t.sequencial_titulo_pagar) FROM erp_fin.titulo_pagar t "
                                            "JOIN erp_fin.item_pagamento_eletronico i USING (sequencial_titulo_pagar) "
                                            "WHERE i.sequencial_pagamento = %1 AND t.data_baixa = '2026-03-10'").arg(lote)).toInt();
    EXPECT_GT(baixados, 0) << resultado.toStdString() << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(resultado.contains(QStringLiteral("Títulos baixados: %1").arg(baixados))) << resultado.toStdString();
}

TEST_F(HostEstrada, ASupplierInvoiceTypedInTheEditorIsClosedByItsSaveAndItsTitlePaidByTheBank)
{
    // The clerk sees payable titles and may use the duplicata species of the invoice's title.
    Local("UPDATE erp_rh.funcionario SET visualizar_titulo_pagar = 1 WHERE username = upper(session_user)");
    Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
          "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = 1 "
          "AND usuario = upper(session_user))");
    // The invoice typed in the editor of this program's list, as the clerk types it.
    auto digitaNota = [&] {
        QPointer<TF_Nota_Entrada_Novo> lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            type("DBEdit28", "7001");
            pressTab();
            EXPECT_TRUE(focus("DBEdit_Codigo")) << dialogs.messages().join("|").toStdString();
            type("DBEdit_Codigo", "7001");
            focus("DBEdit_Especie");
            EXPECT_EQ(ed.Lista->Q_Nota_Entrada.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "EMBALAGENS PAULISTA LTDA");
            // A paper invoice (model 01) of the purchase category.
            retype("DBEdit_Modelo", "01");
            focus("DBEdit_Especie");
            type("DBEdit_Nota", "88001");
            retype("DBEdit_Serie", "1");
            retype("DBEdit_Especie", "NF");
            type("DBEdit_Emissao", HojeServidor().addDays(-2).toString("dd/MM/yyyy"));
            type("DBEdit_TotalProdutos", "350");
            focus("DBEdit_Frete");
            TQuery &i = ed.Q_Item_Entrada;
            auto item = [&](int material, int quantidade, double unitario, const char *cst, double base, double aliquota,
                            double icms) {
                dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                    i.FieldByName("CODIGO_MATERIAL")->SetAsInteger(material);
                    i.FieldByName("CODIGO_ALMOXARIFADO")->SetAsInteger(7001);
                    i.FieldByName("QUANTIDADE_UND")->SetAsInteger(quantidade);
                    i.FieldByName("VALOR_UNITARIO_ITEM")->SetAsFloat(unitario);
                    i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2101");
                    i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(cst);
                    i.FieldByName("BASE_CALCULO_ICMS")->SetAsFloat(base);
                    i.FieldByName("ICMS")->SetAsFloat(aliquota);
                    i.FieldByName("VALOR_ICMS_NFE")->SetAsFloat(icms);
                    i.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
                    click("B_Grava", &it);
                });
                click("b_add_item");
            };
            // 1,000 trays at 0.25 with 12 % ICMS (30.00 on 250.00), 10 rolls of film at 10.00, exempt.
            item(7001, 1000, 0.25, "000", 250, 12, 30);
            item(7002, 10, 10, "040", 0, 0, 0);
            EXPECT_EQ(i.RecordCount(), 2);
            // The taxes tab, as the clerk clicks it: the lines of CFOP 2101.
            ed.PageControl1->SetActivePage(ed.TabSheetImpostos);
            ed.PageControl1Change(ed.PageControl1);
            ed.Edit1->SetText("2101");
            ed.AtualizaGridsTributacao();
            QStringList linhas;
            for (ed.Q_Grid_Tributacao.First(); !ed.Q_Grid_Tributacao.Eof(); ed.Q_Grid_Tributacao.Next())
                linhas << QStringLiteral("%1 %2 %3")
                              .arg(ed.Q_Grid_Tributacao.FieldByName("TIPO_IMPOSTO")->AsString(),
                                   ed.Q_Grid_Tributacao.FieldByName("TRIBUTACAO")->AsString(),
                                   ed.Q_Grid_Tributacao.FieldByName("IMPOSTO_CREDITADO")->DisplayText());
            EXPECT_TRUE(linhas.contains("ICMS Tributado 30,00")) << linhas.join('|').toStdString();
            // "Grava" closes the invoice first.
            click("B_Grava");
        });
        lista->B_NovoClick(nullptr);
        lista->Free();
    };

    // "Notas de Entrada" opens the list; the invoice is typed in its editor and saved.
    QStringList mensagens;
    const QStringList vistos = Percorre(Entrada(QStringLiteral("&Entradas"), QStringLiteral("Notas de Entrada")),
                                        {{QStringLiteral("F_Nota_Entrada_Novo"),
                                          [&](QWidget *w) {
                                              QTimer::singleShot(0, w, [&, w] {
                                                  digitaNota();
                                                  w->close();
                                              });
                                          }}},
                                        &mensagens);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("F_Nota_Entrada_Novo")}) << mensagens.join(QLatin1Char('|')).toStdString();
    const QString nota = Local("SELECT concat_ws(';', sequencial_nota_entrada, situacao, total_produtos, valor_total) "
                               "FROM erp_mat.nota_entrada WHERE nota_entrada = 88001 AND codigo_fornecedor = 7001").toString();
    ASSERT_FALSE(nota.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    const qint64 sequencial = nota.section(QLatin1Char(';'), 0, 0).toLongLong();
    EXPECT_EQ(nota.section(QLatin1Char(';'), 1), "F;350.00;350.00") << "saved and closed";
    // Closing entered the stock of both items.
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1").arg(sequencial))
                  .toInt(),
              2);

    // Its one title, of the whole 350,00, in "Títulos a Pagar".
    const QString titulo = Local(QStringLiteral("SELECT concat_ws(';', sequencial_titulo_pagar, numero_titulo, valor) "
                                                "FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1").arg(sequencial))
                               .toString();
    ASSERT_FALSE(titulo.isEmpty());
    const qint64 chaveTitulo = titulo.section(QLatin1Char(';'), 0, 0).toLongLong();
    EXPECT_EQ(titulo.section(QLatin1Char(';'), 2), "350.00");
    QStringList listados;
    Percorre(Entrada(QStringLiteral("&Contas"), QStringLiteral("Títulos a Pagar")),
             {{QStringLiteral("F_Titulo_Pagar"),
               [&](QWidget *w) {
                   QTimer::singleShot(0, w, [&, w] {
                       for (QTableView *g : w->findChildren<QTableView *>())
                           listados << Linhas(g);
                       w->close();
                   });
               }}},
             &mensagens);
    EXPECT_FALSE(listados.filter(titulo.section(QLatin1Char(';'), 1, 1)).filter(QStringLiteral("350,00")).isEmpty())
        << listados.join(QLatin1Char('\n')).toStdString();

    // Paid by transfer to the supplier's account, in a batch of the demo's account 10 at Itaú.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Local(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/' "
                         "WHERE sequencial_conta_corrente = 10").arg(pasta.path()));
    Local("UPDATE erp_mat.fornecedor SET endereco = 'Rua das Indústrias, 700', bairro = 'Distrito Industrial', "
          "cidade = 'Campinas', cep = '13050-000' WHERE codigo_fornecedor = 7001");
    Local(QStringLiteral("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                         "codigo_banco, modalidade_pagamento, finalidade_doc, tipo_documento, comp_tipo_servico, "
                         "codigo_compensacao, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, "
                         "digito_agencia_fornecedor, conta_corrente, digito_conta_corrente) VALUES (88001, %1, 341, '41', "
                         "'20', '05', '01', '018', '01', '237', '1234', '5', '654321', '0')").arg(chaveTitulo));
    Local("INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
          "sequencial_conta_corrente, data_pagamento, situacao, remessa_pix, usuario, data_cadastro) VALUES "
          "(88001, 88001, 1, 10, current_date, 'A', 0, 'DEMO', current_date)");
    Local(QStringLiteral("INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
                         "sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento) VALUES (88001, 88001, %1, "
                         "88001, 350.00)").arg(chaveTitulo));
    // The host's payment screens attach their own "Data_Base" to the host's connection.
    database.reset();

    // Sent from "Pagamento Eletrônico", the bank's answer posted: the title settled.
    QString resultado;
    EnviaERetorna(88001, pasta, &resultado, mensagens);
    EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws(';', data_baixa IS NOT NULL, valor_pago) FROM erp_fin.titulo_pagar "
                                   "WHERE sequencial_titulo_pagar = %1").arg(chaveTitulo))
                  .toString(),
              "t;350.00")
        << resultado.toStdString() << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(HostEstrada, StandAloneInvoiceWithTwoItemsClosedAndPrintedOnItsForm)
{
    ASSERT_EQ(sql("SELECT count(*) FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = 9851").toInt(), 2);
    ASSERT_EQ(sql("SELECT coalesce(situacao, '-') FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 9851").toString(), "-");
    sql("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 98"
        " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user) AND codigo_empresa = 98)");
    Local("SELECT erp.pkg_erp__set_empresa(98)");
    erp::shell::DefineTabelaExportacoes(kLeiautes);
    auto saida = std::make_shared<erp::print::RecordingOutput>();
    auto previa = std::make_shared<ScriptedPrintDialogs>();

    QStringList mensagens;
    const QStringList listadas = FechaNaListaAvulsa(
        9851,
        [](QWidget *w) {
            for (QAbstractButton *c : w->findChildren<QAbstractButton *>())
                if (c->isCheckable() && c->objectName().startsWith(QLatin1String("Ckb")))
                    c->setChecked(true);
            if (auto *c = Filho<QComboBox>(w, "combo_empresas")) {  // company 98's invoices
                const int i = c->findText(QStringLiteral("NESTORRA ALIMENTOS SA"), Qt::MatchEndsWith);
                QStringList itens;
                for (int k = 0; k < c->count(); ++k)
                    itens << c->itemText(k);
                EXPECT_GE(i, 0) << itens.join(QLatin1Char('|')).toStdString();
                c->setCurrentIndex(i);
                Q_EMIT c->activated(i);
            }
        },
        [&](TF_Nota_Avulsa_Detalhe &e) {
            // Its first item looked at and left unchanged: nothing to save is asked.
            dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item &item) {
                EXPECT_EQ(item.DBEdit9->Text(), QStringLiteral("9851"));
                click(QStringLiteral("B_Sair"), &item);
                if (item.ModalResult() == mrNone)
                    item.Close();
            });
            e.b_add_itemClick(e.b_modifica_item);
        },
        [&](TF_Nota_Avulsa &lista) {  // then printed on its form
            lista.RDprint1.DefinirSaida(saida);
            lista.RDprint1.DefinirDialogos(previa);
            previa->answerSetup(true);
            lista.B_PrintClick(&lista);
        },
        &mensagens);
    EXPECT_FALSE(listadas.filter(QStringLiteral("4521")).isEmpty()) << "the host's list shows invoice 4521: "
                                                                    << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(saida->jobs().size(), 1u) << mensagens.join(QLatin1Char('|')).toStdString();
    QStringList textos;
    for (const erp::print::Page &p : saida->pages())
        for (const erp::print::Cell &c : p.cells())
            textos << c.text;
    const QString impresso = textos.join(QLatin1Char('\n'));
    EXPECT_TRUE(impresso.contains(QStringLiteral("PICANHA BOVINA RESFRIADA"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("FIGADO BOVINO CONGELADO"))) << impresso.toStdString();
    // Closed, then printed with its own number: marked printed.
    EXPECT_EQ(sql("SELECT situacao || ' ' || nota_saida FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 9851").toString(),
              QStringLiteral("I 4521"));
    EXPECT_TRUE(previa->allAnswered());
    erp::shell::DefineTabelaExportacoes({});
}

// A stand-alone invoice of company 1, which issues NF-e: the demo's invoice 5005 listed by "Notas
// Fiscais Avulsas", closed in its editor (its NF-e made), sent from the document console to the
// local service, authorised and its DANFE printed.
TEST_F(HostEstrada, AStandAloneInvoiceOfAnNFeCompanyClosedSentAuthorisedAndPrinted)
{
    ASSERT_EQ(sql("SELECT count(*) || coalesce(max(situacao), '-') || coalesce(max(id_nota_fiscal)::text, '-') "
                  "FROM erp_mat.nota_saida n WHERE sequencial_nota_saida = 82005 AND "
                  "EXISTS (SELECT 1 FROM erp_mat.item_nota_servico i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)")
                  .toString(),
              QStringLiteral("1--"));
    Documentos documentos;
    Lancador &lancador = documentos.lancador;
    edoc::testing::FakeEDocService servico(sql("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    DanfeDoServico(servico);
    UsaServico(servico);
    sql("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1 WHERE codigo_empresa = 1");

    QStringList mensagens;
    const QStringList listadas = FechaNaListaAvulsa(
        82005,
        [](QWidget *w) {
            if (auto *b = Filho<QAbstractButton>(w, "b_eDoc")) {
                EXPECT_TRUE(b->isVisible() && b->isEnabled()) << "the list's eDoc button is offered";
            }
        },
        [](TF_Nota_Avulsa_Detalhe &) {},
        [&](TF_Nota_Avulsa &lista) {  // then sent from the console and printed
            dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
                click(QStringLiteral("btnEnvia"));
                dialogs.expectMessage(QStringLiteral("Documentos impressos na impressora padrão!"));
                click(QStringLiteral("btnImprime"));
                f.Close();
            });
            lista.b_eDocClick(&lista);
        },
        &mensagens);
    EXPECT_FALSE(listadas.filter(QStringLiteral("5005")).isEmpty()) << "the host's list shows invoice 5005: "
                                                                    << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sql("SELECT f.situacao || ' ' || f.numero_documento || ' ' || length(f.chave_acesso) FROM erp_mat.nota_saida n "
                  "JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) WHERE n.sequencial_nota_saida = 82005").toString(),
              QStringLiteral("A 5005 44"))
        << mensagens.join(QLatin1Char('|')).toStdString();
    const QStringList danfes = lancador.impressos.filter(QRegularExpression(QStringLiteral("/Danfe[^/]*\\.pdf$")));
    ASSERT_EQ(danfes.size(), 1) << lancador.impressos.join(QLatin1Char('|')).toStdString();
    const QString danfe = TextoPdf(danfes.first());
    const QString chave = sql("SELECT f.chave_acesso FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) "
                              "WHERE n.sequencial_nota_saida = 82005").toString();
    // 40 kg x 66,00 + 30 kg x 47,00.
    for (const QString &linha : {QStringLiteral("No 5005"), QStringLiteral("Chave ") + chave, QStringLiteral("Total 4050.00")})
        EXPECT_TRUE(danfe.contains(linha)) << linha.toStdString() << " in:\n" << danfe.toStdString();
}

// The billing desk opens on the session's company with that company's integrations: the demo's
// company 1 takes part in Multi-CT-e and in trip monitoring, so both buttons show before any
// company is chosen in the desk's own box.
TEST_F(HostEstrada, TheDeskShowsTheIntegrationButtonsOfTheSessionsCompany)
{
    QStringList mensagens;
    bool multiCTe = false, monitoramento = false;
    Percorre(Entrada(QStringLiteral("&Faturamento"), QStringLiteral("Faturamento")),
             {{QStringLiteral("F_Faturamento"),
               [&](QWidget *w) {
                   if (auto *b = Filho<QAbstractButton>(w, "b_MultiCTe"))
                       multiCTe = !b->isHidden();
                   if (auto *b = Filho<QAbstractButton>(w, "b_Monitoramento"))
                       monitoramento = !b->isHidden();
                   QTimer::singleShot(0, w, [w] { w->close(); });
               }}},
             &mensagens);
    EXPECT_TRUE(multiCTe) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(monitoramento);
}

// The demo's roads that stopped go on: load list 8800 stands authorised on the desk (its order
// billed, its NF-e authorised), so trip monitoring takes it; the MDF-e's "Inserir Condutor" lists
// the company's drivers (function 10) with their CPF; settlement type 4 deposits post-dated
// cheques in an active account the clerk may change; the plant's products 9701-9707 have their
// ICMS group for its stand-alone invoices in Santa Catarina; the payables list offers "Recibo".
TEST_F(HostEstrada, TheDemosStoppedRoadsGoOn)
{
    QPointer<TF_Faturamento> f = CreateForm<TF_Faturamento>(Application);
    showAndActivate(f);
    f->ComboPeriodo->SetItemIndex(6);
    f->DataInicial->SetDate(QDateToDateTime(QDate(2026, 3, 1)));
    f->DataFinal->SetDate(QDateToDateTime(HojeServidor().addDays(1)));
    for (TCheckBox *c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        c->SetChecked(true);
    click(QStringLiteral("B_Localiza"), f);
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 8800));
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString(), QStringLiteral("I"));
    f->Free();

    // The lookup's own query (the drivers are the employees of the configured function).
    EXPECT_EQ(sql("SELECT string_agg(f.codigo_funcionario || ' ' || f.cpf, ',' ORDER BY f.codigo_funcionario) "
                  "FROM erp_rh.funcionario f WHERE f.codigo_funcao = (SELECT codigo_funcao_motorista FROM erp.config_erp LIMIT 1)")
                  .toString(),
              QStringLiteral("8201 12345678909,8800 52998224725,8801 71460238184"));
    EXPECT_EQ(sql("SELECT concat_ws(' ', c.numero_conta, c.ativa, t.permite_alterar_conta) FROM erp_fin.tipo_baixa t "
                  "JOIN erp_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente "
                  "WHERE t.codigo_tipo_baixa = 4").toString(),
              QStringLiteral("55501 S 1"));
    // The item editor's group row: the product's group for the invoice's category and its region.
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.produto p JOIN erp_ven.item_grupo_icms i ON i.sequencial_grupo_icms = p.sequencial_grupo_icms "
                  "JOIN erp_mat.estado e ON e.codigo_regiao_uf = i.codigo_regiao_uf AND e.uf = 'SC' "
                  "WHERE p.sequencial_produto BETWEEN 9701 AND 9707 AND i.sequencial_categoria_pedido = 9851").toInt(),
              7);
    EXPECT_EQ(sql("SELECT recibo_titulo_pagar FROM erp.config_erp").toInt(), 1);
}

// Where the demo's roads start, as their screens look for them: the desk lists load lists 8800
// (trip monitoring) and 8201 (the pre-printed forms) by their orders' items; the settlement
// screen offers a cheque settlement type; the invoiced-notes panel offers "Gerar CTRC" on a
// company that issues its own freight bills; freight bill 87 carries its addressee's address and
// its NF-e's key, date and total; the stand-alone NF-e category proposes the NF-e's species.
TEST_F(HostEstrada, TheDemosRoadsStartWhereTheirScreensLookForThem)
{
    QPointer<TF_Faturamento> f = CreateForm<TF_Faturamento>(Application);
    showAndActivate(f);
    f->ComboPeriodo->SetItemIndex(6);  // the period typed
    f->DataInicial->SetDate(QDateToDateTime(QDate(2026, 3, 1)));
    f->DataFinal->SetDate(QDateToDateTime(HojeServidor().addDays(1)));
    for (TCheckBox *c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        c->SetChecked(true);
    click(QStringLiteral("B_Localiza"), f);
    for (qint64 romaneio : {8800, 8201}) {
        SCOPED_TRACE(romaneio);
        EXPECT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) << "on the desk";
    }
    f->Free();

    // The settlement screen's types (its lookup): a cheque type among those of receivables.
    EXPECT_GE(sql("SELECT count(*) FROM erp_fin.tipo_baixa WHERE tipo = 'C' AND receber = 1"
                  " AND erp_fin.pkg_tipo_baixa__permissao_usuario(codigo_tipo_baixa) = 1").toInt(), 1);
    // "Gerar CTRC" of the panel: the configuration's freight export.
    EXPECT_EQ(sql("SELECT exportacao_frete FROM erp.config_erp").toInt(), 1);
    // Freight bill 87: its addressee's stored address; its carried NF-e (the editor's query joins the
    // invoice's NF-e for the key): key, date and total.
    EXPECT_EQ(sql("SELECT concat_ws(' / ', endereco_destinatario, cidade_destinatario, uf_destinatario) FROM erp_pec.frete_ctrc"
                  " WHERE id_frete_ctrc = 87").toString(),
              QStringLiteral("Av. Sete de Setembro 700 / CURITIBA / PR"));
    // The key: state 42, 12/2026, CNPJ 11.222.333/0001-81, model 55, series 001, number 87001,
    // emission 1, code 00087001, and its modulo-11 check digit 8.
    EXPECT_EQ(sql("SELECT concat_ws(' ', nf.chave_acesso, n.data_emissao IS NOT NULL, n.valor_total_nf, n.base_calculo_icms)"
                  "  FROM erp_pec.frete_ctrc_nota n LEFT JOIN erp_nfe.nota_fiscal nf ON nf.sequencial_nota = n.sequencial_nota_saida"
                  " WHERE n.id_frete_ctrc = 87").toString(),
              QStringLiteral("42261211222333000181550010000870011000870018 t 15420.80 15420.80"));
    // The stand-alone NF-e category: its own species and series, the NF-e's "NFe" (the list sends
    // invoices of that species to the console).
    EXPECT_EQ(sql("SELECT concat_ws(' ', utiliza_serie_especifica, especie_especifica, serie_especifica)"
                  " FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = 8206").toString(),
              QStringLiteral("1 NFe 1"));
}

}  // namespace
