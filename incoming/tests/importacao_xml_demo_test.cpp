// The road of a supplier's XML on the demo database: the demo NF-e of EMBALAGENS PAULISTA chosen on
// the incoming-invoice list's "Importação XML" tab, mapped from what the demo's category 7001 has
// learned, imported and closed; the list shows it and its two duplicates are in the payables list.
#include "Currency.h"
#include "DateTime.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ToolEdit.h"
#include "ExtCtrls.h"
#include "AmostrasXmlDemo.h"
#include "ImportacaoXml.h"
#include "U_Dados_XML_Novo.h"
#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar.h"
#include "NotaEntradaDemo.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Menus.h"
#include "FakeEDocService.h"
#include "HttpClient.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextEdit>

#include <QTableWidget>

using namespace erp::test;

namespace {

class ImportacaoXmlDemo : public NotaEntradaDemo {
protected:
    void SetUp() override
    {
        NotaEntradaDemo::SetUp();
        // Each test starts from the demo's own state of its NF-e: not entered, not manifested, not downloaded.
        const QString chave = QStringLiteral("'35251212345678000195550010000043211000043210'");
        Local("UPDATE erp_mat.nota_entrada SET situacao = 'C' WHERE chave_acesso = " + chave);
        Local("UPDATE erp_fis.mde_consultaretorno SET xml_download = 'N', xml_exportado = 'N', cienciaoperacao_confirmada = 'N' "
              "WHERE chave = " + chave);
        Local("DELETE FROM erp_nfe.historico_manifesto WHERE chave_acesso = " + chave);
        Local("DELETE FROM erp_fis.mde_xmlnfe WHERE chave = " + chave);
    }
};

TEST_F(ImportacaoXmlDemo, TheDemoNFeFromTheListsTabBecomesAClosedInvoiceWithItsDuplicatesInThePayablesList)
{
    const QString arquivo = QStringLiteral(ERP_DEMO_XML_DIR "/nfe400-embalagens-paulista-01.xml");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    auto *botao = lista->findChild<TButton *>(QStringLiteral("btnImportarArquivoXml"));
    ASSERT_NE(botao, nullptr);
    dialogs.expectFileDialog(arquivo);
    dialogs.expectModal<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>([](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo &f) {
        EXPECT_EQ(f.L_Documento->Caption(), QStringLiteral("4321"));
        EXPECT_EQ(f.L_Valor->Caption(), QStringLiteral("940,00")) << "the document's 940.00 as the session writes money";
        EXPECT_EQ(f.GradeTitulos->rowCount(), 2);
        f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
        f.edt_CategoriaEntrada->SetText(QStringLiteral("7001"));
        f.edt_CategoriaEntradaExit();
        // Everything proposed from the demo's DE-PARA: nothing to type.
        ASSERT_EQ(f.Grade->rowCount(), 2);
        using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
        EXPECT_EQ(f.Grade->item(0, F::cMaterial)->text(), QStringLiteral("7001"));
        EXPECT_EQ(f.Grade->item(1, F::cMaterial)->text(), QStringLiteral("7002"));
        EXPECT_EQ(f.Grade->item(1, F::cCfopPara)->text(), QStringLiteral("2101"));
        EXPECT_EQ(f.Grade->item(1, F::cPisCofinsPara)->text(), QStringLiteral("50"));
        f.B_Grava->Click();
    });
    dialogs.expectMessage(QStringLiteral("Documento 4321 - Dados Importados com sucesso."));
    botao->Click();

    ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
    const qint64 nota = lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsCurrency(), Currency::fromCents(94000));
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("F"));
    // 450.00 + 500.00 - 10.00 of goods, ICMS 54.00 + 58.80, PIS 1.65 % and COFINS 7.6 % as the document has them.
    EXPECT_EQ(Local(QStringLiteral("SELECT sum(valor_mercadoria)::numeric(15,2) || '|' || sum(valor_icms_nfe)::numeric(15,2) || '|' || "
                                   "sum(valor_pis_nfe)::numeric(15,2) || '|' || sum(valor_cofins_nfe)::numeric(15,2) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1")
                        .arg(nota))
                  .toString(),
              QStringLiteral("940.00|112.80|15.52|71.44"));

    // The payables list: the two duplicates, numbered by due date.
    auto *pagar = CreateForm<TF_Titulo_Pagar>(Application);
    pagar->AbreTitulos(0, 0, "S", "S", "S");
    QStringList linhas;
    TQuery &q = pagar->Q_TituloPagar;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt() == nota)
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(q.FieldByName("NUMERO_TITULO")->AsString(),
                               DateTimeToQDate(q.FieldByName("DATA_VENCIMENTO")->AsDateTime()).toString(Qt::ISODate),
                               FormatCurr(QStringLiteral("0.00"), q.FieldByName("VALOR")->AsCurrency()));
    pagar->Free();
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({QStringLiteral("4321-1 2026-01-20 470,00"), QStringLiteral("4321-2 2026-02-04 470,00")}));
    lista->Free();
}

// The road of an addressed NF-e: the demo's NF-e of EMBALAGENS PAULISTA, reported as addressed to
// company 1 and held by the electronic-document service (a local fake), ticked on the
// "Importação XML" tab, manifested (confirmation), downloaded, entered through the import form and
// closed; its duplicates in the payables list. The service's password never reaches the log.
TEST_F(ImportacaoXmlDemo, AnAddressedNFeIsManifestedDownloadedImportedAndClosed)
{
    erp::net::DefinePermiteHttpSemTls(true);
    const QString cnpj = Local("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString();
    edoc::testing::FakeEDocService fake(cnpj);
    Local(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = %1, edoc_grupo = '%2', "
                         "edoc_usuario = '%3', edoc_senha = '%4', edoc_delimitador = '|' WHERE codigo_empresa = 1")
              .arg(fake.port())
              .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo), QLatin1String(edoc::testing::FakeEDocService::kUsuario),
                   QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    const QString chave = QStringLiteral("35251212345678000195550010000043211000043210");
    QFile arquivo(QStringLiteral(ERP_DEMO_XML_DIR "/nfe400-embalagens-paulista-01.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray xmlDemo = arquivo.readAll();
    fake.servico().DefineDocumentoDestinado(chave, xmlDemo);

    RegistraImportacaoXmlNotaEntrada();
    RegistraDadosXmlNotaEntrada();  // the invoices grid's manifestation cell, as the host installs it
    auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    auto *aba = lista->findChild<QWidget *>(QStringLiteral("tsImportacaoXml"));
    auto *grade = lista->findChild<QTableWidget *>(QStringLiteral("GradeImportacaoXml"));
    auto *registro = lista->findChild<QTextEdit *>(QStringLiteral("redtResultado"));
    ASSERT_TRUE(aba && grade && registro);
    lista->pgPrincipal->setCurrentWidget(aba);
    int linha = -1;
    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 10)->text() == chave)
            linha = r;
    ASSERT_GE(linha, 0);
    EXPECT_EQ(grade->item(linha, 7)->text(), QStringLiteral("Não"));
    EXPECT_EQ(grade->item(linha, 4)->text(), QStringLiteral("940,00")) << "the document's total in the session's language";
    EXPECT_EQ(grade->item(linha, 3)->foreground().color(), QColor(255, 0, 0)) << "pending: red";
    auto clica = [&](const char *nome) { lista->findChild<TButton *>(QString::fromLatin1(nome))->Click(); };
    grade->item(linha, 0)->setCheckState(Qt::Checked);

    dialogs.expectModal<TF_Notas_Destinadas_Mde>([&](TF_Notas_Destinadas_Mde &d) {
        EXPECT_EQ(d.Chaves->Text(), chave);
        EXPECT_EQ(d.Evento->Items->Count(), 4);
        d.Evento->SetItemIndex(1);  // "Confirmação da Operação"
        d.OK->Click();
    });
    clica("b_mde");
    EXPECT_TRUE(registro->toPlainText().contains(QStringLiteral("Operação executada com sucesso!"))) << registro->toPlainText().toStdString();
    EXPECT_EQ(fake.servico().Manifestos(chave), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Local(QStringLiteral("SELECT evento FROM erp_nfe.historico_manifesto WHERE chave_acesso = '%1'").arg(chave)).toString(),
              QStringLiteral("1"));

    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 10)->text() == chave) {
            EXPECT_EQ(grade->item(r, 11)->text(), QStringLiteral("Confirmação da Operação"));
            EXPECT_EQ(grade->item(r, 3)->foreground().color(), QColor(0, 128, 0)) << "confirmed: green";
        }
    // Its history: the confirmation with the service's answer.
    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 10)->text() == chave)
            grade->setCurrentCell(r, 1);
    dialogs.expectModal<TF_HistoricoManifesto>([&](TF_HistoricoManifesto &h) {
        ASSERT_EQ(h.Grade->rowCount(), 1);
        EXPECT_EQ(h.Grade->item(0, 1)->text(), QStringLiteral("Confirmação da Operação"));
        EXPECT_TRUE(h.RetornoWebService->Text().startsWith(QStringLiteral("AUTORIZADA|135|")));
        h.B_Sair->Click();
    });
    clica("btnHistoricoManifesto");

    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 10)->text() == chave)
            grade->item(r, 0)->setCheckState(Qt::Checked);
    clica("b_download");
    EXPECT_TRUE(registro->toPlainText().contains(QStringLiteral("XML exportado com sucesso!"))) << registro->toPlainText().toStdString();
    EXPECT_EQ(Local(QStringLiteral("SELECT xml_download || length(x.arquivo_xml)::text FROM erp_fis.mde_consultaretorno m "
                                   "JOIN erp_fis.mde_xmlnfe x ON x.chave = m.chave WHERE m.chave = '%1'").arg(chave))
                  .toString(),
              QStringLiteral("S%1").arg(QString::fromUtf8(xmlDemo).size()));

    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 10)->text() == chave)
            grade->item(r, 0)->setCheckState(Qt::Checked);
    dialogs.expectModal<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>([](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo &f) {
        f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
        f.edt_CategoriaEntrada->SetText(QStringLiteral("7001"));
        f.edt_CategoriaEntradaExit();
        f.B_Grava->Click();
    });
    dialogs.expectMessage(QStringLiteral("Documento 4321 - Dados Importados com sucesso."));
    clica("b_importa_nota");
    ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
    const qint64 nota = lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("F"));
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) || '|' || sum(valor) FROM erp_fis.mde_consultaretorno m, erp_fin.titulo_pagar t "
                                   "WHERE m.chave = '%1' AND t.sequencial_nota_entrada = %2").arg(chave).arg(nota))
                  .toString(),
              QStringLiteral("2|940.00"));
    // Entered: the document leaves the tab.
    for (int r = 0; r < grade->rowCount(); ++r)
        EXPECT_NE(grade->item(r, 10)->text(), chave);
    EXPECT_FALSE(registro->toPlainText().contains(QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    // On the invoices' grid the imported invoice shows its last manifestation, and that cell opens
    // the key's history.
    TDBGrid *notas = lista->cxGridNotaEntrada;
    TColumn *mde = notas->ColumnByFieldName(QStringLiteral("ULTIMO_EVENTO"));
    ASSERT_NE(mde, nullptr);
    EXPECT_EQ(mde->Title(), QStringLiteral("MDe"));
    ASSERT_NE(notas->ColumnByFieldName(QStringLiteral("CRIACAO")), nullptr);
    EXPECT_EQ(notas->ColumnByFieldName(QStringLiteral("CRIACAO"))->Title(), QStringLiteral("Criação"));
    EXPECT_EQ(notas->CellText(notas->Row(), mde->Index()), QStringLiteral("Confirmação da Operação"));
    EXPECT_EQ(notas->CellHint(notas->Row(), mde->Index()), QStringLiteral("Histórico de Manifesto"));
    dialogs.expectModal<TF_HistoricoManifesto>([&](TF_HistoricoManifesto &h) {
        ASSERT_GE(h.Grade->rowCount(), 1);
        EXPECT_EQ(h.Grade->item(0, 0)->text(), chave);
        h.B_Sair->Click();
    });
    notas->OnCellClick(mde);
    // The XML tab's legend and the list's menu.
    for (const auto &[nome, texto] : std::initializer_list<std::pair<const char *, const char *>>{
             {"lblPendente", "Pendente"}, {"lblManifestado", "Manifestado"},
             {"lblManifestadoConfirmado", "Manifestado e Confirmado"},
             {"lblManifestadoDesconhecimento", "Manifestado - Desconhecimento ou Operação não realizada"},
             {"lblXmlBaixado", "XML Baixado"}}) {
        auto *rotulo = lista->findChild<TLabel *>(QString::fromLatin1(nome));
        ASSERT_NE(rotulo, nullptr) << nome;
        EXPECT_EQ(rotulo->Caption(), QString::fromUtf8(texto));
    }
    QStringList menu;
    for (int i = 0; i < lista->PopupMenu1->Items()->Count(); ++i)
        menu << lista->PopupMenu1->Items()->Items(i)->Caption();
    EXPECT_TRUE(menu.contains(QStringLiteral("eDoc")) && menu.contains(QStringLiteral("Importa XML"))) << menu.join('|').toStdString();
    lista->Free();
}

// The "Importação XML" tab's period, "Multi Cte" column and spreadsheet: beside the demo's NF-e of
// 20/12/2025, a CT-e of 03/11/2025 15:30 that a multi-CT-e cargo returned. The period opens at the
// oldest pending emission and ends today; its last day counts whole.
TEST_F(ImportacaoXmlDemo, TheXmlTabFiltersByEmissionShowsMultiCteAndExportsItsGrid)
{
    const QString cte = QStringLiteral("43251134567890000130570010000007771000007775");
    const QString nfe = QStringLiteral("35251212345678000195550010000043211000043210");
    Local("DELETE FROM erp_ven.item_multicte WHERE id_item_multicte = 89901");
    Local("DELETE FROM erp_fis.mde_consultaretorno WHERE id_mdeconsultaretorno = 89901");
    Local("INSERT INTO erp_fis.mde_consultaretorno (id_mdeconsultaretorno, codigo_empresa, chave, serie, nnf, situacao_nfe, "
          "cnpj_emitente, nome_emitente, valor_total, dhemi, tipo_consulta) VALUES (89901, 1, '" + cte + "', '1', 777, "
          "'AUTORIZADA', '34567890000130', 'TRANSPORTES SERRA GAUCHA LTDA', 850.00, TIMESTAMP '2025-11-03 15:30:00', 'CTE')");
    Local("INSERT INTO erp_ven.item_multicte (id_item_multicte, sequencial_romaneio, sequencial_pedido, cte_chave_acesso) "
          "VALUES (89901, 1, 1, '" + cte + "')");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    auto *aba = lista->findChild<QWidget *>(QStringLiteral("tsImportacaoXml"));
    auto *grade = lista->findChild<QTableWidget *>(QStringLiteral("GradeImportacaoXml"));
    auto *inicial = lista->findChild<TDateEdit *>(QStringLiteral("cxDataInicial"));
    auto *final_ = lista->findChild<TDateEdit *>(QStringLiteral("cxDataFinal"));
    auto *excel = lista->findChild<TButton *>(QStringLiteral("btnExportaExcel"));
    ASSERT_TRUE(aba && grade && inicial && final_ && excel);
    EXPECT_EQ(lista->findChild<TLabel *>(QStringLiteral("lbPeriodoEmissao"))->Caption(), QStringLiteral("Período Emissão"));
    EXPECT_EQ(excel->Caption(), QStringLiteral("Exportar para Excel"));
    int coluna = -1, colunaChave = -1;
    for (int c = 0; c < grade->columnCount(); ++c) {
        if (grade->horizontalHeaderItem(c)->text() == QLatin1String("Multi Cte"))
            coluna = c;
        if (grade->horizontalHeaderItem(c)->text() == QLatin1String("Chave"))
            colunaChave = c;
    }
    ASSERT_GE(coluna, 0);
    ASSERT_GE(colunaChave, 0);
    lista->pgPrincipal->setCurrentWidget(aba);
    EXPECT_EQ(inicial->Text(), QStringLiteral("03/11/2025"));
    EXPECT_EQ(final_->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Key -> "Multi Cte" of the rows shown.
    auto linhas = [&] {
        QMap<QString, QString> r;
        for (int i = 0; i < grade->rowCount(); ++i)
            r.insert(grade->item(i, colunaChave)->text(), grade->item(i, coluna)->text());
        return r;
    };
    auto periodo = [&](const char *de, const char *ate) {
        inicial->SetText(QString::fromLatin1(de));
        final_->SetText(QString::fromLatin1(ate));
        Q_EMIT final_->editingFinished();
    };
    EXPECT_EQ(linhas(), (QMap<QString, QString>{{cte, QStringLiteral("Sim")}, {nfe, QStringLiteral("Não")}}));
    struct Caso {
        const char *nome, *de, *ate;
        QStringList chaves;
    };
    for (const Caso &caso : std::initializer_list<Caso>{
             {"december only: the NF-e", "01/12/2025", "31/12/2025", {nfe}},
             {"the CT-e's own day, its afternoon included", "03/11/2025", "03/11/2025", {cte}},
             {"the day after the CT-e, before the NF-e", "04/11/2025", "19/12/2025", {}},
             {"the NF-e's own day as the first", "20/12/2025", "20/12/2025", {nfe}},
         }) {
        periodo(caso.de, caso.ate);
        EXPECT_EQ(linhas().keys(), caso.chaves) << caso.nome;
    }
    // An empty tab exports nothing (no file is asked); with rows the grid goes to the file chosen.
    periodo("04/11/2025", "19/12/2025");
    ASSERT_EQ(grade->rowCount(), 0);
    excel->Click();
    periodo("01/11/2025", "31/12/2025");
    ASSERT_EQ(grade->rowCount(), 2);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("destinadas.xlsx"));
    dialogs.expectFileDialog(arquivo);
    dialogs.expectMessage(QStringLiteral("Exportação do grid concluída."));
    excel->Click();
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
    lista->Free();
    Local("DELETE FROM erp_ven.item_multicte WHERE id_item_multicte = 89901");
    Local("DELETE FROM erp_fis.mde_consultaretorno WHERE id_mdeconsultaretorno = 89901");
}

// The import form's grid beside the units: the demo NF-e's bandejas in UN and its PVC film in RL,
// the film kept in stock by the metre for this test, a roll of 15 m: entered in RL, stocked in MT.
// "Agrupar Qtde*" is a tick of each row.
TEST_F(ImportacaoXmlDemo, TheImportGridShowsTheStockUnitAndTicksTheRowsWhoseQuantityIsNotAdded)
{
    QFile arquivo(QStringLiteral(ERP_DEMO_XML_DIR "/nfe400-embalagens-paulista-01.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    Local("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida, descricao) SELECT 'MT', 'METRO' "
          "WHERE NOT EXISTS (SELECT 1 FROM erp_mat.unidade_medida WHERE codigo_unidade_medida = 'MT')");
    Local("UPDATE erp_mat.material SET codigo_unidade_medida = 'MT' WHERE codigo_material = 7002");
    Local("DELETE FROM erp_mat.conversao_unidade WHERE codigo_material = 7002 AND unidade_medida_conversao = 'RL'");
    Local("INSERT INTO erp_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator) VALUES (7002, 'RL', 15)");
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    {
        F f(nullptr, TDatabase::FindDatabase(QStringLiteral("Data_Base")));
        f.Carrega(arquivo.readAll(), 1);
        f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
        f.edt_CategoriaEntrada->SetText(QStringLiteral("7001"));
        f.edt_CategoriaEntradaExit();
        ASSERT_EQ(f.Grade->rowCount(), 2);
        auto coluna = [&](const QString &titulo) {
            for (int c = 0; c < f.Grade->columnCount(); ++c)
                if (f.Grade->horizontalHeaderItem(c)->text() == titulo)
                    return c;
            return -1;
        };
        const int estoque = coluna(QStringLiteral("Und Estoque")), entrada = coluna(QStringLiteral("Und Entrada")),
                  agrupar = coluna(QStringLiteral("Agrupar Qtde*"));
        ASSERT_TRUE(estoque >= 0 && entrada >= 0 && agrupar >= 0);
        EXPECT_EQ(f.Grade->horizontalHeaderItem(agrupar)->toolTip(),
                  QStringLiteral("*Agrupar Qtde: Não somar a quantidade ao fazer a importação"));
        struct Caso {
            int linha;
            const char *entrada, *estoque;
        };
        for (const Caso &c : {Caso{0, "UN", "UN"}, Caso{1, "RL", "MT"}}) {
            EXPECT_EQ(f.Grade->item(c.linha, entrada)->text(), QLatin1String(c.entrada)) << c.linha;
            EXPECT_EQ(f.Grade->item(c.linha, estoque)->text(), QLatin1String(c.estoque)) << c.linha;
            EXPECT_FALSE(f.Grade->item(c.linha, estoque)->flags() & Qt::ItemIsEditable) << c.linha;
            EXPECT_EQ(f.Grade->item(c.linha, agrupar)->checkState(), Qt::Unchecked) << c.linha;
        }
        // Ticked and unticked, the row's quantity is set apart for the import or added again.
        f.Grade->item(1, agrupar)->setCheckState(Qt::Checked);
        EXPECT_TRUE(f.Importacao.Linhas[1].agrupar);
        EXPECT_FALSE(f.Importacao.Linhas[0].agrupar);
        f.Grade->item(1, agrupar)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(f.Importacao.Linhas[1].agrupar);
    }
    Local("DELETE FROM erp_mat.conversao_unidade WHERE codigo_material = 7002 AND unidade_medida_conversao = 'RL'");
    Local("UPDATE erp_mat.material SET codigo_unidade_medida = 'RL' WHERE codigo_material = 7002");
}

}  // namespace

// The demo's older layouts: the NF-e 2.00 of EMBALAGENS PAULISTA and the CT-e 1.04 of TRANSPORTES
// SERRA GAÚCHA, put in a folder and imported through the import dialog's folder mode with the demo's
// categories 7001 and 7003, each closed with its payables: the NF-e's two duplicates of 470.00, the
// CT-e's 850.00 in the carrier's thirds (283.31, 283.31 and what is left, 283.38) 30, 60 and 90 days
// after its emission of 18/12/2025.
TEST_F(ImportacaoXmlDemo, TheDemoXmlOfTheOlderLayoutsImportThroughTheDialogAndClose)
{
    const QStringList chaves{QStringLiteral("'35251212345678000195550010000043221000043225'"),
                             QStringLiteral("'43251234567890000130570010000005551000005550'")};
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'C' WHERE chave_acesso IN (" + chaves.join(u',') + ")");
    QTemporaryDir pasta;
    for (const char *nome : {"nfe200-embalagens-paulista-01.xml", "cte104-serra-gaucha-01.xml"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ERP_DEMO_XML_DIR "/") + QLatin1String(nome), pasta.filePath(QLatin1String(nome))));
    TF_Dados_XML_Novo f(nullptr, TDatabase::FindDatabase(QStringLiteral("Data_Base")), 1);
    f.RGPTIPO->SetItemIndex(1);
    f.RGTipoImportacao->SetItemIndex(1);
    f.edt_Caminho->SetText(pasta.path());
    f.edtCaminhoBackup->SetText(QString());
    f.edt_CategoriaNFe->SetText(QStringLiteral("7001"));
    f.edt_CategoriaCTe->SetText(QStringLiteral("7003"));
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
    const QList<erp::entrada::xml::ResultadoArquivoXml> r = f.B_ImportaClick();
    ASSERT_EQ(r.size(), 2);
    for (const auto &x : r) {
        SCOPED_TRACE(x.arquivo.toStdString());
        EXPECT_GT(x.nota, 0) << x.erro.toStdString();
        EXPECT_TRUE(x.fechada) << x.erro.toStdString();
    }
    auto titulos = [&](qint64 nota) {
        return Local(QStringLiteral("SELECT string_agg(data_vencimento::date || ' ' || valor, ', ' ORDER BY data_vencimento) "
                                    "FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1").arg(nota))
            .toString();
    };
    EXPECT_EQ(r[0].leiaute, QStringLiteral("CT-e 1.04"));
    EXPECT_EQ(titulos(r[0].nota), QStringLiteral("2026-01-17 283.31, 2026-02-16 283.31, 2026-03-18 283.38"));
    // The CT-e's value components FRETE PESO 800.00 and PEDAGIO 50.00 are an item each, mapped by the
    // category's parameter of each name (materials 7006 and 8901). Its one ICMS, 12 % of 850.00 = 102.00, is
    // shared in proportion: 12 % of 800.00 = 96.00 and of 50.00 = 6.00, the bases 800.00 and 50.00.
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(codigo_material || ' ' || valor_mercadoria::numeric(15,2) || ' ' || "
                                   "base_calculo_icms::numeric(15,2) || ' ' || valor_icms_nfe::numeric(15,2), ', ' "
                                   "ORDER BY valor_mercadoria DESC) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1")
                      .arg(r[0].nota))
                  .toString(),
              QStringLiteral("7006 800.00 800.00 96.00, 8901 50.00 50.00 6.00"));
    EXPECT_EQ(r[1].leiaute, QStringLiteral("NF-e 2.00"));
    EXPECT_EQ(titulos(r[1].nota), QStringLiteral("2026-01-22 470.00, 2026-02-06 470.00"));
}

// The public supplier files walked on the demo: a copy addressed to the demo company (11222333000181)
// loads in the import with its issuer a demo supplier (an NF-e of Alimentos Ltda., 8966; the
// CT-e 4.00 of FANTASMA TRANSPORTES, 8956, its made-up key made from its parts); the file itself
// is not changed.
TEST_F(ImportacaoXmlDemo, ThePublicSupplierFilesAddressedToTheDemoCompanyLoad)
{
    const QString pasta = QStringLiteral(ERP_AMOSTRAS_XML_FORNECEDOR);
    if (!QFileInfo(pasta).isDir())
        GTEST_SKIP() << "pasta de amostras XML de fornecedor ausente";
    const struct {
        const char *arquivo;
        qint64 fornecedor;
    } casos[] = {{"nfe400-icmsst-ipi-desconto-interestadual-01.xml", 8966}, {"cte400-rodoviario-6comp-01.xml", 8956}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        QFile f(pasta + u'/' + QLatin1String(c.arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray publicado = f.readAll();
        QString erro;
        const QByteArray copia = erp::entrada::xml::CopiaEnderecada(publicado, QStringLiteral("11222333000181"), &erro);
        ASSERT_FALSE(copia.isEmpty()) << erro.toStdString();
        erp::entrada::xml::TImportacaoXml imp(TDatabase::FindDatabase(QStringLiteral("Data_Base")));
        try {
            imp.Carrega(copia, 1);
        } catch (const Exception &e) {
            ADD_FAILURE() << e.Message().toStdString();
            continue;
        }
        EXPECT_EQ(imp.Fornecedor, c.fornecedor);
        EXPECT_TRUE(erp::entrada::xml::ConfereChaveAcesso(imp.Documento()).isEmpty());
        // The copy's protocol is bound to the copy (its digVal the digest of the copy's document).
        EXPECT_EQ(erp::entrada::xml::SituacaoDoDocumento(imp.Documento()), erp::entrada::xml::SituacaoAutorizacao::Autorizado);
    }
}

// The demo's own supplier files carry protocols bound to their documents: authorised by the
// protocol itself, not by a query of the key.
TEST(ImportacaoXmlDemoArquivos, TheDemosOwnFilesCarryProtocolsBoundToTheirDocuments)
{
    for (const char *nome : {"nfe400-embalagens-paulista-01.xml", "nfe200-embalagens-paulista-01.xml", "cte104-serra-gaucha-01.xml"}) {
        SCOPED_TRACE(nome);
        QFile f(QStringLiteral(ERP_DEMO_XML_DIR "/") + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const erp::entrada::xml::XmlFornecedor d = erp::entrada::xml::LeXmlFornecedor(f.readAll());
        EXPECT_TRUE(d.protocolo.vinculado) << d.protocolo.digVal.toStdString();
        EXPECT_EQ(erp::entrada::xml::SituacaoDoDocumento(d), erp::entrada::xml::SituacaoAutorizacao::Autorizado);
    }
}
