// The continuous stand-alone invoice forms that number the invoices themselves (Wendralo,
// WendraloNorte, Dolvemar): the demo invoice's page against the page written from each form's
// map, the number drawn from the company's sequence under its lock, and invoices running over
// several forms with the carried subtotal.
#include "NotasAvulsasTeste.h"

namespace {

struct Forma {
    const char *exportacao;
    const char *pagina;
};
const Forma kFormas[] = {
    {"ex_impressao_nota_avulsa_wendralo", "wendralo.txt"},
    {"ex_impressao_nota_avulsa_wendralonorte", "wendralonorte.txt"},
    {"ex_impressao_nota_avulsa_dolvemar", "dolvemar.txt"},
};

class NotasAvulsasContinuas : public NotasAvulsas {
protected:
    // Whether this connection holds the exclusive lock of the company number table.
    bool SequenciaTravada()
    {
        return Local("SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                   "WHERE c.relname = 'nota_saida_sequencia' AND l.mode = 'ExclusiveLock' AND l.granted "
                   "AND l.pid = pg_backend_pid()")
                   .toInt() > 0;
    }
};

// Each form prints the demo invoice under the company's next number (not the one the invoice
// held), taken under the lock of the number table, and writes it to the invoice, its titles and
// the company; a reprint keeps the number, takes no number and writes nothing.
TEST_F(NotasAvulsasContinuas, ContinuousFormsNumberThePrintedInvoiceFromTheCompanysSequence)
{
    for (const Forma &f : kFormas) {
        SCOPED_TRACE(f.exportacao);
        Local("SAVEPOINT caso");
        Local("UPDATE erp_mat.nota_saida SET nota_saida = 777 WHERE sequencial_nota_saida = 9851");
        Imprime(f.exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(f.pagina)));
        EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        EXPECT_TRUE(SequenciaTravada());
        Local("ROLLBACK TO SAVEPOINT caso");

        // Already printed: its own number again, the company's untouched, no lock taken.
        Local("SAVEPOINT caso");
        Local("UPDATE erp_mat.nota_saida SET situacao = 'I', nota_saida = 777 WHERE sequencial_nota_saida = 9851");
        Imprime(f.exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        QStringList esperada = Esperado(QString::fromLatin1(f.pagina));
        esperada.replaceInStrings(QStringLiteral("004521"), QStringLiteral("000777"));
        EXPECT_EQ(Celulas(Paginas()[0]), esperada);
        EXPECT_EQ(Gravado(), "I 777 98510-1,98510-2,98510-3 4520");
        EXPECT_FALSE(SequenciaTravada());
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Numbers past six digits: Wendralo skips a number ending in six zeros and prints the last six
// digits; the other two hand it out and print every digit. With controla_formulario set the
// invoice keeps its own number.
TEST_F(NotasAvulsasContinuas, ContinuousFormsNumbersPastSixDigits)
{
    struct Caso {
        const char *exportacao;
        int controla;
        const char *impresso;  // the number cell of the header
        const char *gravado;
    };
    const Caso casos[] = {
        {"ex_impressao_nota_avulsa_wendralo", 0, "3|86||000001", "I 1000001 1000001-1,1000001-2,1000001-3 1000001"},
        {"ex_impressao_nota_avulsa_wendralonorte", 0, "2|88||1000000", "I 1000000 1000000-1,1000000-2,1000000-3 1000000"},
        {"ex_impressao_nota_avulsa_dolvemar", 0, "4|86||1000000", "I 1000000 1000000-1,1000000-2,1000000-3 1000000"},
        {"ex_impressao_nota_avulsa_wendralo", 1, "3|86||004521", "I 4521 4521-1,4521-2,4521-3 999999"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.exportacao) + " " + std::to_string(c.controla));
        Local("SAVEPOINT caso");
        Local("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 999999 WHERE codigo_empresa = 98");
        Local(QStringLiteral("UPDATE erp.config_erp SET controla_formulario = %1").arg(c.controla));
        Imprime(c.exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_TRUE(Celulas(Paginas()[0]).contains(QString::fromLatin1(c.impresso))) << Celulas(Paginas()[0]).join('\n').toStdString();
        EXPECT_EQ(Gravado(), c.gravado);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// A company without a row of the sequence: a numbering form goes on after the company's highest
// invoice (the demo invoice holds 4521), a form printing the invoice's own number too, and the
// write-back creates the row.
TEST_F(NotasAvulsasContinuas, ACompanyWithoutASequenceRowGoesOnAfterItsHighestInvoice)
{
    struct Caso {
        const char *exportacao;
        const char *impresso;
        const char *gravado;
    };
    const Caso casos[] = {
        {"ex_impressao_nota_avulsa_wendralo", "3|86||004522", "I 4522 4522-1,4522-2,4522-3 4522"},
        {"ex_impressao_nota_avulsa_dolvemar", "4|86||004522", "I 4522 4522-1,4522-2,4522-3 4522"},
        {"ex_impressao_nota_avulsa_nestorra", "4|98|comp12|004521", "I 4521 4521-1,4521-2,4521-3 4521"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.exportacao);
        Local("SAVEPOINT caso");
        Local("DELETE FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 98");
        Imprime(c.exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_TRUE(Celulas(Paginas()[0]).contains(QString::fromLatin1(c.impresso))) << Celulas(Paginas()[0]).join('\n').toStdString();
        EXPECT_EQ(Gravado(), c.gravado);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The invoice is being printed at another workstation (its number held by a live session): the
// run says so and prints and writes nothing.
TEST_F(NotasAvulsasContinuas, AnInvoiceAnotherWorkstationIsPrintingIsNotNumberedTwice)
{
    sql("INSERT INTO erp_mat.nota_saida_reserva (codigo_empresa, sequencia_nota, documento, pid, inicio_sessao)"
        " SELECT 98, 4521, 'NS 9851', pid, backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid()");
    dialogs.expectMessage(QString::fromUtf8("A nota 4521 está sendo impressa em outra estação. Aguarde o fim daquela impressão."))
        .withType(mtWarning);
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_wendralo", {9851}), EAbort);
    EXPECT_TRUE(NadaImpresso());
    EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");

    sql("DELETE FROM erp_mat.nota_saida_reserva");
}

// Items over more than one form. The demo invoice has four item lines (two descriptions run on);
// with the added one-line items a full page ends with the carried subtotal, asterisks in the
// totals and transport boxes and the stub number; the next opens with the carried amount and
// only it carries the totals and the observations. Exactly a page of lines takes no break; on
// Dolvemar's form the observation then goes one line down, below the last item.
TEST_F(NotasAvulsasContinuas, ContinuousFormsCarryTheSubtotalOverPages)
{
    struct Caso {
        const char *exportacao;
        int itens;  // one-line items added
        size_t paginas;
        QStringList primeira;  // cells of the first page
        QStringList fora;      // not on the first page
        QStringList ultima;    // cells of the last page
    };
    const Caso casos[] = {
        {"ex_impressao_nota_avulsa_wendralo", 13, 2,
         {"32|7|comp12|ITEM 10", "33|28||A TRANSPORTAR....    3.135,00", "41|8||******", "41|82||******", "43|82||******",
          "46|2||****************", "46|56||**", "48|71||***", "48|75||*********", "50|84||*******", "61|86||004521"},
         {"34|7||PEDIDO 7788 - ENTREGA NA CAMARA 2", "41|82||3.125,00", "33|7|comp12|ITEM 11"},
         {"3|86||004521", "14|86||{HORA}", "15|62||254123457", "19|10||DE TRANSPORTE .....  3.135,00", "20|7|comp12|ITEM 11",
          "22|7|comp12|ITEM 13", "34|7||PEDIDO 7788 - ENTREGA NA CAMARA 2", "41|82||3.125,00", "61|86||004521"}},
        {"ex_impressao_nota_avulsa_wendralonorte", 13, 2,
         {"32|7||ITEM 7", "33|28||A TRANSPORTAR....    3.132,00", "40|14||******", "45|4||****************", "47|70||***",
          "61|86||004521"},
         {"40|82||3.125,00"},
         {"2|88||004521", "22|10||DE TRANSPORTE .....  3.132,00", "23|7||ITEM 8", "28|7||ITEM 13", "40|82||3.125,00"}},
        {"ex_impressao_nota_avulsa_dolvemar", 13, 2,
         {"33|7||ITEM 10", "34|28||A TRANSPORTAR....    3.135,00", "42|8||******", "47|55||**", "51|10||***", "63|86||004521"},
         {"33|7||PEDIDO 7788 - ENTREGA NA CAMARA 2", "44|82||3.125,00"},
         {"4|86||004521", "20|10||DE TRANSPORTE .....  3.135,00", "21|7||ITEM 11", "23|7||ITEM 13", "33|7||PEDIDO 7788 - ENTREGA NA CAMARA 2",
          "44|82||3.125,00"}},
        // 14 lines: one page, no carried subtotal.
        {"ex_impressao_nota_avulsa_wendralo", 10, 1, {"32|7|comp12|ITEM 10", "41|82||3.125,00"},
         {"33|28||A TRANSPORTAR....    3.135,00"}, {}},
        {"ex_impressao_nota_avulsa_dolvemar", 10, 1, {"33|7||ITEM 10", "34|7||PEDIDO 7788 - ENTREGA NA CAMARA 2", "44|82||3.125,00"},
         {"33|7||PEDIDO 7788 - ENTREGA NA CAMARA 2"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.exportacao) + " " + std::to_string(c.itens));
        Local("SAVEPOINT caso");
        MaisItens(c.itens);
        Imprime(c.exportacao, {9851});
        ASSERT_EQ(Paginas().size(), c.paginas);
        const QStringList primeira = Celulas(Paginas().front());
        const QStringList ultima = Celulas(Paginas().back());
        for (const QString &p : c.primeira)
            EXPECT_TRUE(primeira.contains(p)) << p.toStdString() << "\n" << primeira.join('\n').toStdString();
        for (const QString &p : c.fora)
            EXPECT_FALSE(primeira.contains(p)) << p.toStdString();
        for (const QString &p : c.ultima)
            EXPECT_TRUE(ultima.contains(p)) << p.toStdString() << "\n" << ultima.join('\n').toStdString();
        EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Dolvemar's address cell: the rural property's description and district, else the entity's.
TEST_F(NotasAvulsasContinuas, DolvemarAddressOfARuralProperty)
{
    Local("INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (9851, 'CAMPOS NOVOS', 'SC') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('89620-000', 9851) ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, numero, bairro, cep, "
          "inscricao_produtor) VALUES (9851, 9851, 'FAZENDA BOA VISTA', 'ESTRADA GERAL', 'KM 12', 'INTERIOR', '89620-000', "
          "'PR-778899')");
    Local("UPDATE erp_mat.nota_saida SET id_propriedade_rural = 9851 WHERE sequencial_nota_saida = 9851");
    struct Caso {
        const char *sql;
        QStringList presentes;
    };
    const Caso casos[] = {
        {"SELECT 1", {"14|2||FAZENDA BOA VISTA", "14|52||INTERIOR", "14|73||89620-000", "16|2||CAMPOS NOVOS", "16|62||PR-778899"}},
        {"UPDATE erp_pec.propriedade_rural SET descricao = NULL, bairro = NULL WHERE id_propriedade = 9851",
         {"14|2||AV BRASIL 1500", "14|52||CENTRO", "14|73||89620-000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        Local("SAVEPOINT caso");
        Local(QString::fromLatin1(c.sql));
        Imprime("ex_impressao_nota_avulsa_dolvemar", {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        const QStringList celulas = Celulas(Paginas()[0]);
        for (const QString &p : c.presentes)
            EXPECT_TRUE(celulas.contains(p)) << p.toStdString() << "\n" << celulas.join('\n').toStdString();
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Two invoices in one run: each draws its own number after the one before was written, and the
// second starts on a page of its own with fresh counters (no carried amount).
TEST_F(NotasAvulsasContinuas, ContinuousFormsNumberEachInvoiceOfARun)
{
    Local("CREATE TEMP TABLE nota_copia ON COMMIT DROP AS SELECT * FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 9851");
    Local("UPDATE nota_copia SET sequencial_nota_saida = 9853, nota_saida = NULL");
    Local("INSERT INTO erp_mat.nota_saida SELECT * FROM nota_copia");
    Local("CREATE TEMP TABLE item_copia ON COMMIT DROP AS SELECT * FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = 9851");
    Local("UPDATE item_copia SET sequencial_nota_saida = 9853, sequencial_item_nota_servico = sequencial_item_nota_servico + 10");
    Local("INSERT INTO erp_mat.item_nota_servico SELECT * FROM item_copia");
    MaisItens(13);
    Imprime("ex_impressao_nota_avulsa_wendralo", {9851, 9853});
    ASSERT_EQ(Paginas().size(), 3u);
    EXPECT_TRUE(Celulas(Paginas()[1]).contains(QStringLiteral("61|86||004521")));
    const QStringList terceira = Celulas(Paginas()[2]);
    for (const char *c : {"3|86||004522", "19|1|comp12| 9851", "22|7|comp12|AS DE PAPELAO PARA MERCADO INTERNO", "41|82||3.125,00",
                          "61|86||004522"})
        EXPECT_TRUE(terceira.contains(QString::fromLatin1(c))) << c << "\n" << terceira.join('\n').toStdString();
    EXPECT_FALSE(terceira.join('\n').contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_FALSE(terceira.join('\n').contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_EQ(Local("SELECT string_agg(situacao || nota_saida, ' ' ORDER BY sequencial_nota_saida) FROM erp_mat.nota_saida "
                    "WHERE sequencial_nota_saida IN (9851, 9853)").toString(),
              "I4521 I4522");
    EXPECT_EQ(Local("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 98").toInt(), 4522);
}

}  // namespace
