// The MDF-e TX2 text: one road MDF-e written byte for byte as the expected document, then the
// rules that change the text with the data (contracting parties only without CIOT and toll
// voucher, the technical notes' fields, the owner fields) and an MDF-e without access key.
#include "DataBaseFixture.h"
#include "EsquemaTX2.h"
#include "MDFeDados.h"
#include "U_MDFe.h"

#include "Exceptions.h"

#include <QFile>

using namespace edoc;

namespace {

QString Campo(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l.startsWith(nome + QLatin1Char('=')))
            return l.mid(nome.size() + 1);
    return QString();
}
bool Tem(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l == nome || l.startsWith(nome + QLatin1Char('=')))
            return true;
    return false;
}

// The writer's error on MDF-e 7100, empty when it writes.
QString Erro(TMDFe &mdfe)
{
    mdfe.id_mdfe = 7100;
    try {
        TEscritorMDFe().gerarMDFeTX2(mdfe, 1);
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

class MDFeTX2Test : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        Local("BEGIN");  // undone by TearDown
        Local(mdfe_teste::Dados());
    }

    QStringList Escreve(qint64 lote = 77)
    {
        TMDFe mdfe;
        mdfe.id_mdfe = 7100;
        TEscritorMDFe(TContextoMDFe{QStringLiteral("Homologação"), {}}).gerarMDFeTX2(mdfe, lote);
        EXPECT_EQ(mdfe.chave_acesso, mdfe_teste::kChave);
        edoc::teste::ConfereEsquema(mdfe.MDFe);
        return mdfe.MDFe;
    }
};

}  // namespace

TEST_F(MDFeTX2Test, RoadManifestIsWrittenAsTheExpectedDocumentAndStored)
{
    const QStringList linhas = Escreve();
    QFile f(QStringLiteral(ERP_EDOC_TEST_DATA "/mdfe_rodoviario.tx2"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString(), QString::fromUtf8(f.readAll()).toStdString());
    EXPECT_EQ(Local("SELECT arquivo_tx2 FROM erp_fis.mdfe WHERE id_mdfe = 7100").toString(),
              linhas.join(QStringLiteral("\r\n")));
}

// The text changes with the data, case by case.
TEST_F(MDFeTX2Test, RulesThatChangeTheText)
{
    struct Caso {
        const char *nome;
        const char *sql;
        QStringList presentes;   // "NAME=value" or a block word
        QStringList ausentes;    // field names or block words
    };
    const Caso casos[] = {
        {"without toll voucher nor CIOT the contracting party goes",
         "DELETE FROM erp_fis.mdfe_vale_pedagio",
         {"INCLUIRINFCONTRATANTE", "CNPJ_RODO_173=66777888000262", "XNOME_210=Atacado Centro"},
         {"NROCONTRATO_219", "VCONTRATOGLOBAL_220", "incluirdisp", "CATEGCOMBVEIC_RODO_213"}},
        {"a complete CIOT keeps the contracting party out",
         "DELETE FROM erp_fis.mdfe_vale_pedagio; INSERT INTO erp_fis.mdfe_ciot VALUES (1, 7100, '123', '11222333000181')",
         {"INCLUIRINFCIOT", "CIOT_RODO_3=000000000123", "CNPJ_RODO_161=11222333000181"},
         {"INCLUIRINFCONTRATANTE"}},
        {"a CIOT without its responsible is not written",
         "INSERT INTO erp_fis.mdfe_ciot VALUES (1, 7100, '123', NULL)", {}, {"INCLUIRINFCIOT"}},
        {"before note 2021.001 the bank data go and the note's fields do not",
         "DELETE FROM erp_pdv.nota_tecnica_vigencia WHERE codigo_tecnico = '2021.001'",
         {"CODBANCO_191=001", "CODAGENCIA_192=12345"},
         {"PIX_215", "TPVALEPED_RODO_212", "CATEGCOMBVEIC_RODO_213", "INDALTODESEMP_214"}},
        {"a note dated in the future is not in force yet",
         "UPDATE erp_pdv.nota_tecnica_vigencia SET data_vigencia = localtimestamp + interval '1 day'",
         {"CODBANCO_191=001"}, {"PIX_215", "VADIANT_216"}},
        {"note 2022.001 sends the anticipation type and the contract data",
         "DELETE FROM erp_fis.mdfe_vale_pedagio;"
         " INSERT INTO erp_pdv.nota_tecnica_vigencia (codigo_tecnico, versao, data_vigencia) VALUES ('2022.001', 1, '2023-01-01');"
         " UPDATE erp_fis.mdfe_pagamento_frete SET transporte_alto_desempenho = 1, permite_antecipar_adiantamento = 1",
         {"TPANTECIP_218=0", "INDANTECIPAADIANT_217=1", "INDALTODESEMP_214=1", "NROCONTRATO_219=CT-9",
          "VCONTRATOGLOBAL_220=9000.00"},
         {}},
        {"a vehicle of the issuer writes no owner fields",
         "UPDATE erp_fis.mdfe_veiculo SET outro_proprietario = 0",
         {"TPROD_RODO_34=03"}, {"CNPJ_RODO_29", "RNTRC_RODO_11", "XNOME_RODO_30", "TPPROP_33"}},
        {"an owner who is a person gives a CPF and a foreign payer its id",
         "UPDATE erp_fis.mdfe_veiculo SET proprietario_tipo = 'F', proprietario_cpf_cnpj = '12345678909' WHERE ordem = 1;"
         " UPDATE erp_ven.entidade SET cpf_cnpj = 'AR-55' WHERE id_entidade = 7101",
         {"CPF_RODO_28=12345678909", "IDESTRANGEIRO_188=AR-55"}, {"CNPJ_RODO_29", "CNPJ_187"}},
        {"an NF-e in FS-DA carries its contingency key",
         "UPDATE erp_nfe.nota_fiscal SET forma_emissao = 5, data_emissao = '2026-03-10', valor_total = 10,"
         " dest_documento = '1' WHERE id_nota_fiscal = 71001",
         {"SEGCODBARRA_59"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(QString::fromUtf8(c.sql));
        const QStringList l = Escreve();
        for (const QString &p : c.presentes) {
            if (p.contains(QLatin1Char('=')))
                EXPECT_TRUE(l.contains(p)) << p.toStdString();
            else
                EXPECT_TRUE(Tem(l, p)) << p.toStdString();
        }
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(Tem(l, a)) << a.toStdString();
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The manifests of layout 3.00 carry electronic documents only: paper ones stop the writer.
TEST_F(MDFeTX2Test, PaperDocumentsStopTheWriter)
{
    Local("INSERT INTO erp_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id,"
          " numero_documento, serie, data_emissao, valor_carga, emitente_cnpj) VALUES"
          " (4, 7100, 4, 9103, 88, '2', '2026-03-09', 100.5, '55444333000100'), (5, 7100, 2, 9103, 12, '1', '2026-03-08', 10, NULL)");
    TMDFe mdfe;
    const QString erro = Erro(mdfe);
    EXPECT_EQ(erro, QStringLiteral("Atenção! O MDF-e não aceita documentos em papel (NF modelo 1/1A ou CT): retire os 2 "
                                   "documento(s) em papel do manifesto para prosseguir!"));
    EXPECT_TRUE(mdfe.MDFe.isEmpty());
}

// Each payment holds its own components and instalments (numbered by due date within it): with
// two payments each block lands in the payment it belongs to.
TEST_F(MDFeTX2Test, ComponentsAndInstalmentsInsideTheirPayment)
{
    const QStringList l = Escreve();
    const int abre = l.indexOf(QStringLiteral("incluirinfPag")), fecha = l.indexOf(QStringLiteral("salvarinfPag"));
    const int comp = l.indexOf(QStringLiteral("incluirComp")), prazo = l.indexOf(QStringLiteral("incluirinfPrazo"));
    EXPECT_TRUE(abre < comp && comp < fecha) << abre << " " << comp << " " << fecha;
    EXPECT_TRUE(abre < prazo && prazo < fecha) << abre << " " << prazo << " " << fecha;
    EXPECT_EQ(l.filter(QStringLiteral("NPARCELA_197=")).join(QLatin1Char(' ')),
              QStringLiteral("NPARCELA_197=001 NPARCELA_197=002 NPARCELA_197=003"));
    // A second payment, in cash, with one component of its own.
    Local("INSERT INTO erp_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento, tipo_pagamento,"
          " valor_contrato, chave_pix) VALUES (2, 7100, 7101, 0, 80, 'pix@frigosul.example')");
    Local("INSERT INTO erp_fis.mdfe_componentes_pag_frete (id_mdfe_componentes_pag_frete, id_mdfe_pagamento_frete,"
          " tipo_componente, valor, descricao) VALUES (4, 2, '02', 80, 'Impostos')");
    const QStringList dois = Escreve();
    QList<QStringList> pagamentos;
    for (int i = dois.indexOf(QStringLiteral("incluirinfPag")); i >= 0; i = dois.indexOf(QStringLiteral("incluirinfPag"), i + 1))
        pagamentos << dois.mid(i, dois.indexOf(QStringLiteral("salvarinfPag"), i) - i);
    ASSERT_EQ(pagamentos.size(), 2);
    EXPECT_EQ(pagamentos[0].filter(QStringLiteral("TPCOMP_194=")), (QStringList{"TPCOMP_194=01", "TPCOMP_194=99"}));
    EXPECT_EQ(pagamentos[0].filter(QStringLiteral("NPARCELA_197=")).size(), 3);
    EXPECT_EQ(pagamentos[1].filter(QStringLiteral("TPCOMP_194=")), QStringList{"TPCOMP_194=02"});
    EXPECT_TRUE(pagamentos[1].filter(QStringLiteral("NPARCELA_197=")).isEmpty());
    EXPECT_EQ(dois.filter(QStringLiteral("TPCOMP_194=")).size(), 3);  // none outside a payment
    EXPECT_EQ(Campo(l, QStringLiteral("QCARGA_75")), QStringLiteral("1500.0001"));
    // A payment in cash has no instalments to send.
    Local("UPDATE erp_fis.mdfe_pagamento_frete SET tipo_pagamento = 0");
    EXPECT_FALSE(Tem(Escreve(), QStringLiteral("incluirinfPrazo")));
}

TEST_F(MDFeTX2Test, WithoutAccessKeyNothingIsWrittenNorStored)
{
    Local("UPDATE erp_fis.mdfe SET chave_acesso = NULL, arquivo_tx2 = 'antes' WHERE id_mdfe = 7100");
    TMDFe mdfe;
    const QString erro = Erro(mdfe);
    EXPECT_EQ(erro, QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    EXPECT_TRUE(mdfe.MDFe.isEmpty());
    EXPECT_EQ(Local("SELECT arquivo_tx2 FROM erp_fis.mdfe WHERE id_mdfe = 7100").toString(), QStringLiteral("antes"));
}

// The technical responsible's hash: only when the issuer sends it, from the CSRT and the key.
TEST_F(MDFeTX2Test, TechnicalResponsibleHashOnlyWhenSent)
{
    TMDFe mdfe;
    mdfe.id_mdfe = 7100;
    TEscritorMDFe(TContextoMDFe{QStringLiteral("Homologação"), QStringLiteral("CSRT-SEGREDO")}).gerarMDFeTX2(mdfe, 1);
    EXPECT_FALSE(Tem(mdfe.MDFe, QStringLiteral("HASHCSRT_184")));
    Local("UPDATE erp_nfe.parametros SET envia_hash_resp_tecnico = 1 WHERE codigo_empresa = 71");
    TEscritorMDFe(TContextoMDFe{QStringLiteral("Homologação"), QStringLiteral("CSRT-SEGREDO")}).gerarMDFeTX2(mdfe, 1);
    // The id "01" padded to the layout's three digits; the hash of the key
    // 42260311222333000181580010000000151000071006 worked by the published rule.
    EXPECT_EQ(Campo(mdfe.MDFe, QStringLiteral("IDCSRT_183")), QStringLiteral("001"));
    EXPECT_EQ(Campo(mdfe.MDFe, QStringLiteral("HASHCSRT_184")), QStringLiteral("flosIrI4N1QVVB2s9oCCfrA+FU8="));
    edoc::teste::ConfereEsquema(mdfe.MDFe);
    // Without a CSRT neither field goes, and the log says why.
    QStringList log;
    TEscritorMDFe(TContextoMDFe{QStringLiteral("Homologação"), QString(),
                                [&](const QString &t, const QColor &) { log << t; }})
        .gerarMDFeTX2(mdfe, 1);
    EXPECT_FALSE(Tem(mdfe.MDFe, QStringLiteral("IDCSRT_183")));
    EXPECT_FALSE(Tem(mdfe.MDFe, QStringLiteral("HASHCSRT_184")));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("o MDF-e vai sem idCSRT e hashCSRT."))) << log[0].toStdString();
}
