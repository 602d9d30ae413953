// Document observations from the console: the text written into every selected document of
// the kind in one go (after a question when there are several), cancelled invoices shown
// read-only, authorised ones refused; the MDF-e's complementary information.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "MDFeDados.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "U_eDocObservacao.h"
#include "UiDataBaseFixture.h"

#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

class ObservacaoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<edoc::testing::FakeEDocService>(QStringLiteral("11222333000181"));
        Local("BEGIN");  // undone by TearDown
        Local(mdfe_teste::Dados());
        Local(QStringLiteral(R"SQL(
UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = '%1', edoc_grupo = 'GRUPO-TESTE',
       edoc_usuario = 'usuario-teste', edoc_senha = 's3nha-teste', edoc_delimitador = '|' WHERE codigo_empresa = 71;
INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (71, 1);
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (800, 71);
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento, serie,
                                 codigo_empresa, data_emissao) VALUES
  (8101, 'D', 1, 1, 81, '1', 71, DATE '2026-03-01'), (8102, 'D', 1, 1, 82, '1', 71, DATE '2026-03-01'),
  (8103, 'A', 1, 1, 83, '1', 71, DATE '2026-03-01'), (8104, 'C', 1, 1, 84, '1', 71, DATE '2026-03-01');
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio, situacao,
                                nota_saida, serie, sequencial_pedido, origem, observacoes_corpo) VALUES
  (8201, 71, 8101, 800, 'G', 81, '1', 8001, 'F', 'antes'), (8202, 71, 8102, 800, 'G', 82, '1', 8002, 'F', NULL),
  (8203, 71, 8103, 800, 'G', 83, '1', 8003, 'F', 'autorizada'), (8204, 71, 8104, 800, 'G', 84, '1', 8004, 'F', 'cancelada');
)SQL").arg(fake->port()));
    }
    void TearDown() override
    {
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    void NoRomaneio(const QList<int> &marcadas, std::function<void(TF_eDoc &)> driver)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(800));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
                f.Q_Romaneio->Edit();
                f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                    ->SetAsInteger(marcadas.contains(f.Q_Romaneio->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger()));
                f.Q_Romaneio->Post();
            }
            driver(f);
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }

    QString Textos()
    {
        return Local("SELECT string_agg(nota_saida || '=' || coalesce(observacoes_corpo, '-'), ' | ' ORDER BY nota_saida) "
                     "FROM erp_mat.nota_saida").toString();
    }

    QTemporaryDir ajustes;
    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

}  // namespace

TEST_F(ObservacaoTest, TextGoesIntoEverySelectedInvoiceAfterTheQuestion)
{
    NoRomaneio({81, 82}, [&](TF_eDoc &) {
        // "No" to the question writes nothing.
        dialogs.expectModal<TF_eDocObservacao>([&](TF_eDocObservacao &o) {
            EXPECT_EQ(o.DBMemo1->toPlainText(), QStringLiteral("antes"));
            o.DBMemo1->setPlainText(QStringLiteral("Entregar pela manhã\nDoca 3"));
            dialogs.expectMessage(QStringLiteral("Existe mais de uma NFe selecionada"), mrNo);
            click(QStringLiteral("B_Grava"), &o);
        });
        click(QStringLiteral("btnObservacoesRomaneio"));
        EXPECT_EQ(Textos(), QStringLiteral("81=antes | 82=- | 83=autorizada | 84=cancelada"));
        dialogs.expectModal<TF_eDocObservacao>([&](TF_eDocObservacao &o) {
            o.DBMemo1->setPlainText(QStringLiteral("Entregar pela manhã\nDoca 3"));
            dialogs.expectMessage(QStringLiteral("Existe mais de uma NFe selecionada"), mrYes);
            click(QStringLiteral("B_Grava"), &o);
        });
        click(QStringLiteral("btnObservacoesRomaneio"));
    });
    EXPECT_EQ(Textos(), QStringLiteral("81=Entregar pela manhã\r\nDoca 3 | 82=Entregar pela manhã\r\nDoca 3 | "
                                       "83=autorizada | 84=cancelada"));
}

TEST_F(ObservacaoTest, AuthorisedRefusedCancelledReadOnly)
{
    NoRomaneio({}, [&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Selecione uma nota para prosseguir!"));
        click(QStringLiteral("btnObservacoesRomaneio"));
    });
    for (const QList<int> &selecao : {QList<int>{83}, QList<int>{84, 83}, QList<int>{81, 83}}) {
        NoRomaneio(selecao, [&](TF_eDoc &) {
            dialogs.expectMessage(QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"));
            click(QStringLiteral("btnObservacoesRomaneio"));
        });
    }
    NoRomaneio({84}, [&](TF_eDoc &) {
        dialogs.expectModal<TF_eDocObservacao>([&](TF_eDocObservacao &o) {
            EXPECT_TRUE(o.DBMemo1->isReadOnly());
            EXPECT_FALSE(o.B_Grava->Enabled());
            o.Close();
        });
        click(QStringLiteral("btnObservacoesRomaneio"));
    });
    EXPECT_EQ(Textos(), QStringLiteral("81=antes | 82=- | 83=autorizada | 84=cancelada"));
}

// The MDF-e's complementary information: stored on the MDF-e, only while it is typed.
TEST_F(ObservacaoTest, ManifestComplementaryInformation)
{
    LimpaClausulaIn(16);
    InsereClausulaIn(16, qint64(7100));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        dialogs.expectModal<TF_eDocObservacao>([&](TF_eDocObservacao &o) {
            EXPECT_EQ(o.DBMemo1->toPlainText(), QStringLiteral("Carga refrigerada"));
            o.DBMemo1->setPlainText(QStringLiteral("Carga refrigerada a -18 C"));
            click(QStringLiteral("B_Grava"), &o);
        });
        click(QStringLiteral("btnObservacaoMDFe"));
        EXPECT_EQ(Local("SELECT informacao_complementar FROM erp_fis.mdfe WHERE id_mdfe = 7100").toString(),
                  QStringLiteral("Carga refrigerada a -18 C"));
        Local("UPDATE erp_fis.mdfe SET situacao_mdfe = 'A' WHERE id_mdfe = 7100");
        dialogs.expectMessage(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"));
        click(QStringLiteral("btnObservacaoMDFe"));
        f.Close();
    });
    F_eDoc->gerenciarMDFe();
    F_eDoc->Free();
}
