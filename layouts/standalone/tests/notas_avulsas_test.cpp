// The stand-alone invoice layouts against the database: each form's page of the demo invoice
// compared with the page written from the form's map, the marking only when the job was sent,
// the body limit, the header rules, and the road from the stand-alone invoice list to the page.
#include "NotasAvulsasTeste.h"

namespace {

// Header rules of every form: the customer's document by person kind, the CFOP, the pieces of a
// text and the right-aligned amounts.
TEST(RegrasNotaAvulsa, DocumentCfopPiecesAndAlignment)
{
    using L = avulsa::LeiauteNotaAvulsa;
    EXPECT_EQ(L::Documento("J", "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(L::Documento("F", "12345678901"), "123.456.789-01");
    EXPECT_EQ(L::Documento("E", ""), "00.000.000/0000-00");
    EXPECT_EQ(L::Documento("J", ""), "../-");
    EXPECT_EQ(L::Cfop(" 5101 "), "5.101");
    EXPECT_EQ(L::Cfop(""), "");
    EXPECT_EQ(L::Pedacos(QString(210, 'a'), 50, 4), QStringList({QString(50, 'a'), QString(50, 'a'), QString(50, 'a'), QString(50, 'a')}));
    EXPECT_EQ(L::Pedacos(QString(51, 'a'), 50, 4), QStringList({QString(50, 'a'), QStringLiteral("a")}));
    EXPECT_TRUE(L::Pedacos(QString(), 50, 4).isEmpty());
    EXPECT_EQ(L::AlinhaDireita("12", 5), "   12");
    EXPECT_EQ(L::AlinhaDireita("123456", 5), "123456");
    EXPECT_EQ(L::Produtor(2, "X"), "FRIGORIFICO FESCALDO S/A");
    EXPECT_EQ(L::Produtor(6, "X"), "IND. COM. ALIM. DREMONTE LTDA");
    EXPECT_EQ(L::Produtor(98, "NESTORRA ALIMENTOS SA"), "NESTORRA ALIMENTOS SA");
}

// The demo invoice on Nestorra's form, as its map places it; printing marks it, renumbers its
// titles and moves the company's last number; a reprint prints the same page and writes nothing.
TEST_F(NotasAvulsas, NestorraPrintsTheDemoInvoiceAndMarksItOnce)
{
    EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");
    Imprime("ex_impressao_nota_avulsa_nestorra", {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("nestorra.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");

    // The company's number has moved on: a reprint keeps both the invoice's and the company's.
    Local("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 4600 WHERE codigo_empresa = 98");
    Imprime("ex_impressao_nota_avulsa_nestorra", {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList reimpressa = Celulas(Paginas()[0]);
    QStringList esperada = Esperado(QStringLiteral("nestorra.txt"));
    esperada.replaceInStrings(QStringLiteral("98510-"), QStringLiteral("4521-"));
    EXPECT_EQ(reimpressa, esperada);
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4600");
}

// The plants' forms through their own exports, and the Nestorra layout handing a list whose
// highest company is a plant's to that plant's form (then the silent abort, the plant's marking
// kept); a list whose highest company is no plant stays on Nestorra's form.
TEST_F(NotasAvulsas, NestorraPlantsPrintOnTheirOwnForms)
{
    struct Caso {
        const char *exportacao;
        const char *pagina;
    };
    const Caso casos[] = {
        {"ex_impressao_nota_avulsa_nestorra_ranfila", "ranfila.txt"},
        {"ex_impressao_nota_avulsa_nestorra_quadrelo", "quadrelo.txt"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        Local("SAVEPOINT caso");
        Imprime(c.exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(c.pagina)));
        EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        Local("ROLLBACK TO SAVEPOINT caso");
    }

    // A second invoice of company 1 beside one of a plant: the whole list goes to the plant.
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, sif) VALUES (1, 'NESTORRA MATRIZ', NULL), "
          "(4, 'NESTORRA RANFILA', '3301'), (5, 'NESTORRA QUADRELO', '3302') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, codigo_cliente, "
          "sequencial_categoria_pedido, data_emissao, valor_total) VALUES (9852, 'M', 1, 77, 9851, 9851, DATE '2026-12-18', 10)");
    struct Planta {
        int empresa;
        const char *numero;  // the number cell that tells the form
    };
    for (const Planta &p : {Planta{4, "3|120|comp12|004521"}, Planta{5, "2|120|comp12|004521"}}) {
        SCOPED_TRACE(p.empresa);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_empresa = %1 WHERE sequencial_nota_saida = 9851").arg(p.empresa));
        EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_nestorra", {9851, 9852}), EAbort);
        ASSERT_EQ(Paginas().size(), 2u);
        EXPECT_TRUE(Celulas(Paginas()[0]).contains(QString::fromLatin1(p.numero)));
        EXPECT_EQ(Local("SELECT string_agg(situacao, '' ORDER BY sequencial_nota_saida) FROM erp_mat.nota_saida "
                        "WHERE sequencial_nota_saida IN (9851, 9852)").toString(),
                  "II");
        Local("ROLLBACK TO SAVEPOINT caso");
    }
    Local("UPDATE erp_mat.nota_saida SET codigo_empresa = 6 WHERE sequencial_nota_saida = 9852");
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, sif) VALUES (6, 'DREMONTE', '4401') ON CONFLICT DO NOTHING");
    Local("UPDATE erp_mat.nota_saida SET codigo_empresa = 5 WHERE sequencial_nota_saida = 9851");
    Imprime("ex_impressao_nota_avulsa_nestorra", {9851, 9852});
    ASSERT_EQ(Paginas().size(), 2u);
    EXPECT_TRUE(Celulas(Paginas()[0]).contains(QStringLiteral("4|98|comp12|004521")));
    EXPECT_TRUE(Celulas(Paginas()[1]).contains(QStringLiteral("71|2||MERCADORIA PRODUZIDA POR IND. COM. ALIM. DREMONTE LTDA SIF 4401")));
}

// An older invoice printed after a newer one does not take the company's last number back.
TEST_F(NotasAvulsas, MarkingNeverMovesTheCompanysNumberBack)
{
    Local("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 4600 WHERE codigo_empresa = 98");
    Imprime("ex_impressao_nota_avulsa_nestorra", {9851});
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4600");
}

// Only a job that reached the printer writes: a set-up given up prints and writes nothing, a
// previewed job that was not printed writes nothing either.
TEST_F(NotasAvulsas, NothingIsWrittenUnlessTheJobWasSent)
{
    Imprime("ex_impressao_nota_avulsa_nestorra", {9851}, false);
    EXPECT_TRUE(NadaImpresso());
    EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");

    LimpaClausulaIn(0);
    InsereClausulaIn(0, QVariant(9851.0));
    previa->answerSetupBy([](erp::print::SetupRequest &r) {
        r.preview = true;
        return true;
    });
    previa->answerPreview(false);
    QObject *dono = nullptr;
    TRDprint *p = &impressora;
    erp::shell::ChamaExportacao(QStringLiteral("ex_impressao_nota_avulsa_nestorra"), dono, p);
    EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");
}

// Twenty body lines print; one more stops the run with the message, printing and writing nothing.
// The demo invoice uses seven (three item lines, two observations, the blank line is not one,
// the freight text).
TEST_F(NotasAvulsas, BodyLimitOfTwentyLines)
{
    MaisItens(14);
    Imprime("ex_impressao_nota_avulsa_nestorra", {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    // 19 lines before the freight text: no blank line before it, on line 33 + 19.
    const QStringList celulas = Celulas(Paginas()[0]);
    EXPECT_TRUE(celulas.contains(QStringLiteral("52|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00")))
        << celulas.join('\n').toStdString();
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");

    Local("UPDATE erp_mat.nota_saida SET situacao = NULL WHERE sequencial_nota_saida = 9851");
    MaisItens(15);
    dialogs.expectMessage(QStringLiteral("A nota possui mais itens que o permitido!")).withType(mtInformation);
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_nestorra", {9851}), EAbort);
    EXPECT_TRUE(NadaImpresso());
    EXPECT_EQ(Local("SELECT coalesce(situacao, '-') FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 9851").toString(), "-");
}

// Header variants: a foreign customer, a person, a rural property, a FOB invoice; only
// stand-alone invoices of the list print.
TEST_F(NotasAvulsas, CustomerVariantsFreightAndOrigin)
{
    struct Caso {
        const char *sql;
        QStringList presentes;
        QStringList ausentes;
    };
    Local("INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (9851, 'CAMPOS NOVOS', 'SC') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('89620-000', 9851) ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, numero, cep, inscricao_produtor) "
          "VALUES (9851, 9851, 'FAZENDA BOA VISTA', 'ESTRADA GERAL', 'KM 12', '89620-000', 'PR-778899') ON CONFLICT DO NOTHING");
    const Caso casos[] = {
        {"UPDATE erp_fin.cliente SET tipo_pessoa = 'E' WHERE codigo_cliente = 9851",
         {"16|96||00.000.000/0000-00", "21|96||ISENTO"}, {"16|96||12.345.678/0001-95"}},
        {"UPDATE erp_fin.cliente SET tipo_pessoa = 'F', cgc = '12345678901' WHERE codigo_cliente = 9851",
         {"16|96||123.456.789-01", "21|96||254123457"}, {}},
        {"UPDATE erp_mat.nota_saida SET id_propriedade_rural = 9851 WHERE sequencial_nota_saida = 9851",
         {"19|1||ESTRADA GERAL KM 12", "19|112||89620-000", "21|1||CAMPOS NOVOS", "21|89||SC", "21|96||PR-778899"},
         {"19|83||CENTRO"}},
        {"UPDATE erp_mat.nota_saida SET tipo_frete = 'F' WHERE sequencial_nota_saida = 9851",
         {"59|19||150,00", "63|95||2"}, {"39|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00"}},
        {"UPDATE erp_fis.empresa SET sif = NULL WHERE codigo_empresa = 98", {"73|2||MERCADORIA RESFRIADA. MANTER ENTRE 0 E 4 GRAUS."},
         {"71|2||MERCADORIA PRODUZIDA POR NESTORRA ALIMENTOS SA SIF 2401"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        Local("SAVEPOINT caso");
        Local(QString::fromLatin1(c.sql));
        Imprime("ex_impressao_nota_avulsa_nestorra", {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        const QStringList celulas = Celulas(Paginas()[0]);
        for (const QString &p : c.presentes)
            EXPECT_TRUE(celulas.contains(p)) << p.toStdString() << "\n" << celulas.join('\n').toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(celulas.contains(a)) << a.toStdString();
        Local("ROLLBACK TO SAVEPOINT caso");
    }
    // An invoice of the list that is no stand-alone invoice is neither printed nor marked.
    Local("UPDATE erp_mat.nota_saida SET origem = 'F' WHERE sequencial_nota_saida = 9851");
    Imprime("ex_impressao_nota_avulsa_nestorra", {9851});
    EXPECT_TRUE(NadaImpresso());
    EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");
}

// The list's "Imprime" prints the current invoice on the configured form and shows it printed.
TEST_F(NotasAvulsas, ListPrintsTheCurrentInvoiceOnTheConfiguredForm)
{
    Local("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (9851, 'REAL') ON CONFLICT DO NOTHING");
    Local("UPDATE erp_mat.nota_saida SET codigo_indice = 9851, data_emissao = current_date WHERE sequencial_nota_saida = 9851");
    Local("SELECT erp.pkg_erp__set_empresa(98)");
    QPointer<TF_Nota_Avulsa> lista = CreateForm<TF_Nota_Avulsa>(Application);
    lista->DoCreate();
    lista->FormShow(lista);
    lista->CkbEmitidas->SetChecked(true);
    lista->B_LocalizaClick(lista);
    ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 9851));
    lista->RDprint1.DefinirSaida(saida);
    lista->RDprint1.DefinirDialogos(previa);
    previa->answerSetup(true);
    ASSERT_TRUE(lista->B_Print->Enabled());
    lista->B_Print->Click();
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_TRUE(Celulas(Paginas()[0]).contains(QStringLiteral("4|98|comp12|004521")));
    EXPECT_EQ(lista->Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt(), 9851);
    EXPECT_EQ(lista->Q_Nota_Saida.FieldByName("SITUACAO")->AsString(), "I");

    // No form configured: the user is told, nothing printed.
    Local("UPDATE erp.config_erp SET imprime_nota_avulsa = NULL");
    saida->clear();
    dialogs.expectMessage(QString::fromUtf8("Não foi possível executar a impressão da nota fiscal avulsa! Verifique o formulário "
                                            "configurado."))
        .withType(mtError);
    lista->B_Print->Click();
    EXPECT_TRUE(NadaImpresso());
    lista->Free();
}

}  // namespace
