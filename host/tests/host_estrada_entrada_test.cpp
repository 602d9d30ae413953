// The clerk's road of a supplier invoice from the host's window on the whole demo database, on a
// workstation whose clock runs in UTC: "Notas de Entrada" under "&Entradas", a new invoice of
// Embalagens Paulista typed in the invoice editor (header, supplier, two items with their ICMS,
// its taxation lines), saved with "Grava", which closes it; its payable title in "Títulos a
// Pagar"; the title paid by the bank: sent in a remittance from "Pagamento Eletrônico" and
// settled by the bank's answer posted from "Processar Arquivo Retorno". Where the libraries'
// screens cannot be driven through Qt's own classes, the step runs the same screen of this
// program on the same database.
#include "HostConnection.h"
#include "HostLibrary.h"
#include "HostWindow.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "PercursoHost.h"
#include "RespostaBanco.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "UiDataBaseFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <list>

using namespace erp::test;

namespace {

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

class HostEstradaEntrada : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        carregaDemo();
        sql("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 1"
            " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user) AND codigo_empresa = 1)");
        sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar) "
            "SELECT 9904, 'Compras', upper(session_user), 1 WHERE NOT EXISTS "
            "(SELECT 1 FROM erp_rh.funcionario WHERE username = upper(session_user))");
        // The duplicata species of the invoice's payable title, for this clerk too.
        sql("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
            "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = 1 "
            "AND usuario = upper(session_user))");
        TestDatabase &db = TestDatabase::instance();
        settings.host = db.host();
        settings.port = db.port();
        settings.database = db.name();
        settings.user = db.superUser();
        QString erro;
        ASSERT_TRUE(OpenHostConnection(settings, &conexao, &erro)) << erro.toStdString();
        const std::pair<QString, QString> arquivos[] = {
            {QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFaturamento")},
            {QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFinanceiro")},
            {QStringLiteral(ERP_HOST_DIR), QStringLiteral("ErpHostTelas")},
        };
        for (const auto &[pasta, nome] : arquivos) {
            HostLibrary &b = bibliotecas.emplace_back();
            ASSERT_TRUE(b.Load(pasta, nome, &erro)) << erro.toStdString();
            ASSERT_TRUE(WriteSessionParameters(conexao, settings, &erro)) << erro.toStdString();
            b.DBSync(conexao);
            carregadas << &b;
        }
    }
    static void TearDownTestSuite()
    {
        while (!bibliotecas.empty())
            bibliotecas.pop_back();
        carregadas.clear();
        conexao.close();
    }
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
    // The invoice typed in the editor of this program's list, as the clerk types it.
    void DigitaNota()
    {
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
            type("DBEdit_Emissao", QDate::currentDate().addDays(-2).toString("dd/MM/yyyy"));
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
    }

    static inline HostConnectionSettings settings;
    static inline QSqlDatabase conexao;
    static inline std::list<HostLibrary> bibliotecas;
    static inline QList<HostLibrary *> carregadas;
    std::unique_ptr<HostWindow> janela;
};

}  // namespace

TEST_F(HostEstradaEntrada, ASupplierInvoiceTypedInTheEditorIsClosedByItsSaveAndItsTitlePaidByTheBank)
{
    // "Notas de Entrada" opens the list; the invoice is typed in its editor and saved.
    QStringList mensagens;
    const QStringList vistos = Percorre(Entrada(QStringLiteral("&Entradas"), QStringLiteral("Notas de Entrada")),
                                        {{QStringLiteral("F_Nota_Entrada_Novo"),
                                          [&](QWidget *w) {
                                              QTimer::singleShot(0, w, [&, w] {
                                                  DigitaNota();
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
    // Only this batch goes out now.
    Local("UPDATE erp_fin.pagamento_eletronico SET situacao = 'E' WHERE sequencial_pagamento <> 88001 AND situacao = 'A'");
    // The host's payment screens attach their own "Data_Base" to the host's connection.
    database.reset();

    // "Pagamento Eletrônico": the batch chosen and sent.
    Percorre(Entrada(QStringLiteral("F&inanceiro"), QStringLiteral("&Pagamento Eletrônico...")),
             {{QStringLiteral("QDialog"),
               [&](QWidget *w) {
                   QTimer::singleShot(0, w, [&, w] {
                       auto *t = w->findChild<QTableWidget *>();
                       ASSERT_TRUE(t);
                       int linha = -1;
                       for (int r = 0; r < t->rowCount(); ++r)
                           if (t->item(r, 0)->text().toLongLong() == 88001)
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
    const QStringList arquivos = QDir(pasta.path()).entryList({QStringLiteral("*.REM")}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();

    // The bank's answer read and posted from "Processar Arquivo Retorno": the title settled.
    QFile remessa(pasta.filePath(arquivos.first()));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
    const QString retorno = pasta.filePath(QStringLiteral("NOTA88001.RET"));
    QFile r(retorno);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(erp::test::RespostaDoBanco(remessa.readAll()));
    r.close();
    QString resultado;
    Percorre(Entrada(QStringLiteral("F&inanceiro"), QStringLiteral("Processar Arquivo &Retorno...")),
             {{QStringLiteral("QDialog"),
               [&](QWidget *w) {
                   QTimer::singleShot(0, w, [&, w] {
                       auto *banco = w->findChild<QComboBox *>();
                       banco->setCurrentIndex(banco->findData(341));
                       w->findChild<QLineEdit *>()->setText(retorno);
                       for (const QString &botao : {QStringLiteral("&Ler Retorno"), QStringLiteral("&Processa Retorno")})
                           for (QPushButton *b : w->findChildren<QPushButton *>())
                               if (b->text() == botao) {
                                   EXPECT_TRUE(b->isEnabled()) << botao.toStdString();
                                   b->click();
                               }
                       resultado = w->findChild<QPlainTextEdit *>()->toPlainText();
                       w->close();
                   });
               }}},
             &mensagens);
    EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws(';', data_baixa IS NOT NULL, valor_pago) FROM erp_fin.titulo_pagar "
                                   "WHERE sequencial_titulo_pagar = %1").arg(chaveTitulo))
                  .toString(),
              "t;350.00")
        << resultado.toStdString() << mensagens.join(QLatin1Char('|')).toStdString();
}
