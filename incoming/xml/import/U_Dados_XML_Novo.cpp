#include "U_Dados_XML_Novo.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "ToolEdit.h"
#include "U_ERP_Sessao.h"
#include "U_Nota_Entrada_Novo.h"
#include "NotasDestinadas.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSettings>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace erp::entrada::xml;

QPointer<TF_Dados_XML_Novo> F_Dados_XML_Novo;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The user's preferences of this dialog.
const QString kCaminho = QStringLiteral("NotaEntradaImportacaoXML/caminho");
const QString kCaminhoBackup = QStringLiteral("NotaEntradaImportacaoXML/caminhoBackup");

}  // namespace

TF_Dados_XML_Novo::TF_Dados_XML_Novo(QObject *AOwner, TDatabase *database, int empresa)
    : TForm(AOwner), m_db(database), m_empresa(empresa)
{
    SetName(QStringLiteral("F_Dados_XML_Novo"));
    SetCaption(QStringLiteral("Dados XML"));
    SetPosition(poDesktopCenter);
    resize(820, 560);

    auto *raiz = new QVBoxLayout(this);
    auto *tipos = new QHBoxLayout;
    RGPTIPO = new TRadioGroup(this, QStringLiteral("RGPTIPO"), QStringLiteral("Tipo Documento"));
    RGPTIPO->Items->Add(QStringLiteral("NFe"));
    RGPTIPO->Items->Add(QStringLiteral("CTe"));
    RGPTIPO->SetColumns(2);
    RGPTIPO->SetItemIndex(0);
    tipos->addWidget(RGPTIPO);
    RGTipoImportacao = new TRadioGroup(this, QStringLiteral("RGTipoImportacao"), U("Tipo Importação"));
    RGTipoImportacao->Items->Add(QStringLiteral("Arquivo"));
    RGTipoImportacao->Items->Add(QStringLiteral("Pasta"));
    RGTipoImportacao->SetColumns(2);
    RGTipoImportacao->SetItemIndex(0);
    tipos->addWidget(RGTipoImportacao);
    raiz->addLayout(tipos);

    auto *g = new QGridLayout;
    lblComando = new TLabel(this, QStringLiteral("lblComando"), QStringLiteral("Arquivo XML"));
    edt_Caminho = new TEdit(this, QStringLiteral("edt_Caminho"));
    b_arquivo = new TButton(this, QStringLiteral("b_arquivo"), QStringLiteral("..."));
    g->addWidget(lblComando, 0, 0);
    g->addWidget(edt_Caminho, 0, 1);
    g->addWidget(b_arquivo, 0, 2);
    auto *lblBackup = new TLabel(this, QStringLiteral("lblCaminhoBackup"), QStringLiteral("Mover para"));
    edtCaminhoBackup = new TEdit(this, QStringLiteral("edtCaminhoBackup"));
    btnCaminhoBackup = new TButton(this, QStringLiteral("btnCaminhoBackup"), QStringLiteral("..."));
    g->addWidget(lblBackup, 1, 0);
    g->addWidget(edtCaminhoBackup, 1, 1);
    g->addWidget(btnCaminhoBackup, 1, 2);
    auto *lblChave = new TLabel(this, QStringLiteral("lblChaveAcesso"), QStringLiteral("Chave de Acesso"));
    edtChaveAcesso = new TEdit(this, QStringLiteral("edtChaveAcesso"));
    edtChaveAcesso->SetMaxLength(44);
    g->addWidget(lblChave, 5, 0);
    g->addWidget(edtChaveAcesso, 5, 1);
    edt_CategoriaNFe = new TEdit(this, QStringLiteral("edt_CategoriaNFe"));
    edt_CategoriaCTe = new TEdit(this, QStringLiteral("edt_CategoriaCTe"));
    edt_Data = new TDateEdit(this, QStringLiteral("edt_Data"));
    edt_Data->SetDate(QDateToDateTime(DateTimeToQDate(DataHoraServidor())));
    g->addWidget(new TLabel(this, QString(), QStringLiteral("Categoria de Entrada NF-e")), 2, 0);
    g->addWidget(edt_CategoriaNFe, 2, 1);
    g->addWidget(new TLabel(this, QString(), QStringLiteral("Categoria de Entrada CT-e")), 3, 0);
    g->addWidget(edt_CategoriaCTe, 3, 1);
    g->addWidget(new TLabel(this, QString(), QStringLiteral("Data Entrada")), 4, 0);
    g->addWidget(edt_Data, 4, 1);
    raiz->addLayout(g);
    m_arquivos = {RGTipoImportacao, lblBackup, edtCaminhoBackup, btnCaminhoBackup, lblChave, edtChaveAcesso, edt_CategoriaNFe,
                  edt_CategoriaCTe, edt_Data, b_arquivo};
    for (int i = 2; i < 5; ++i)
        m_arquivos << g->itemAtPosition(i, 0)->widget();

    auto *botoes = new QHBoxLayout;
    B_Importa = new TButton(this, QStringLiteral("B_Importa"), QStringLiteral("&Importa"));
    B_Importa->setToolTip(QStringLiteral("Importar arquivo"));
    B_Sair = new TButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    botoes->addWidget(B_Importa);
    botoes->addStretch(1);
    botoes->addWidget(B_Sair);
    raiz->addLayout(botoes);
    pbProgresso = new TProgressBar(this, QStringLiteral("pbProgresso"));
    lblArquivo = new TLabel(this, QStringLiteral("lblArquivo"), QString());
    raiz->addWidget(pbProgresso);
    raiz->addWidget(lblArquivo);
    redtResultado = new QTextEdit(this);
    redtResultado->setObjectName(QStringLiteral("redtResultado"));
    redtResultado->setReadOnly(true);
    raiz->addWidget(redtResultado, 1);

    const QSettings p(QStringLiteral("Brumalis"), QStringLiteral("ModFinanceiro"));
    edtCaminhoBackup->SetText(p.value(kCaminhoBackup).toString());

    RGTipoImportacao->OnClick = [this](TObject *) { tipoMudou(); };
    RGPTIPO->OnClick = [this](TObject *) {
        edt_Caminho->SetText(QString());
        tipoMudou();
    };
    b_arquivo->OnClick = [this](TObject *) {
        if (RGTipoImportacao->ItemIndex() == 1) {
            QString pasta = edt_Caminho->Text();
            if (SelectDirectory(QStringLiteral("Pasta dos arquivos XML"), QString(), pasta))
                edt_Caminho->SetText(pasta);
            return;
        }
        TOpenDialog dialogo(this);
        dialogo.Title = QStringLiteral("Arquivo XML do fornecedor");
        dialogo.Filter = QStringLiteral("xml|*.xml");
        if (dialogo.Execute())
            edt_Caminho->SetText(dialogo.FileName);
    };
    btnCaminhoBackup->OnClick = [this](TObject *) {
        QString pasta = edtCaminhoBackup->Text();
        if (SelectDirectory(QStringLiteral("Mover os arquivos importados para"), QString(), pasta))
            edtCaminhoBackup->SetText(pasta);
    };
    B_Importa->OnClick = [this](TObject *) { B_ImportaClick(); };
    // While importing, "&Sair" stops after the file being imported.
    B_Sair->OnClick = [this](TObject *) {
        if (m_importando)
            m_cancelar = true;
        else
            Close();
    };
    tipoMudou();
}

void TF_Dados_XML_Novo::tipoMudou()
{
    const bool nfe = RGPTIPO->ItemIndex() == 0;
    const bool pasta = RGTipoImportacao->ItemIndex() == 1;
    for (QWidget *w : std::as_const(m_arquivos))
        w->setVisible(!nfe);
    edt_Caminho->SetMaxLength(nfe ? 44 : 0);
    lblComando->SetCaption(nfe ? QStringLiteral("Chave de Acesso") : pasta ? QStringLiteral("Caminho") : QStringLiteral("Arquivo XML"));
    edtCaminhoBackup->setEnabled(pasta);
    btnCaminhoBackup->setEnabled(pasta);
    edtChaveAcesso->setEnabled(pasta);
    if (nfe)
        return;
    if (edt_Caminho->Text().isEmpty()) {
        const QSettings p(QStringLiteral("Brumalis"), QStringLiteral("ModFinanceiro"));
        edt_Caminho->SetText(p.value(kCaminho).toString());
    }
}

QList<ResultadoArquivoXml> TF_Dados_XML_Novo::importaNFeDaChave()
{
    const QString chave = edt_Caminho->Text().trimmed();
    if (chave.isEmpty()) {
        MessageDlg(U("É necessário informar uma chave de acesso! Por favor Verifique!"), mtWarning, {mbOK});
        return {};
    }
    ResultadoArquivoXml r;
    r.arquivo = chave;
    QString xml;
    try {
        xml = XmlNFeDaChave(m_empresa, chave);
        const IdentificacaoXml id = IdentificaXmlFornecedor(xml.toUtf8());
        if (id.tipo != TipoXml::NFe || !QStringList{QStringLiteral("2.00"), QStringLiteral("3.10"), QStringLiteral("4.00")}.contains(id.versao))
            throw EImportacaoXml(U("Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!"));
        r.leiaute = DescricaoLeiaute(id);
        r.forma = FormaDoXml(id);
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return {};
    }
    // Not imported yet.
    TQuery existente;
    existente.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ nota_entrada, data_entrada FROM erp_mat.nota_entrada\n"
                                         " WHERE codigo_empresa = :E AND chave_acesso = :C AND coalesce(situacao, 'A') <> 'C'"));
    existente.ParamByName(QStringLiteral("E"))->SetAsInteger(m_empresa);
    existente.ParamByName(QStringLiteral("C"))->SetAsString(chave);
    existente.Open();
    if (!existente.IsEmpty()) {
        MessageDlg(U("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: ") +
                       existente.Fields[0]->AsString() + QStringLiteral("\rData de Entrada: ") +
                       DateTimeToQDate(existente.Fields[1]->AsDateTime()).toString(QStringLiteral("dd/MM/yyyy")),
                   mtError, {mbOK});
        return {};
    }
    // The import form of its layout reads it for the company (the recipient must be the company).
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo forma(this, m_db);
    try {
        forma.Carrega(xml.toUtf8(), m_empresa);
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return {};
    }
    if (forma.Importacao.Fornecedor <= 0) {
        MessageDlg(U("Fornecedor não cadastrado"), mtInformation, {mbOK});
        return {};
    }
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = &forma;
    forma.ShowModal();
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
    r.nota = forma.NotaGerada;
    r.fechada = forma.Importacao.Fechada;
    edt_Caminho->setFocus();
    return {r};
}

QList<ResultadoArquivoXml> TF_Dados_XML_Novo::B_ImportaClick()
{
    if (RGPTIPO->ItemIndex() == 0)
        return importaNFeDaChave();
    const bool pasta = RGTipoImportacao->ItemIndex() == 1;
    const QString caminho = edt_Caminho->Text().trimmed();
    ParametrosImportacaoArquivos p;
    p.empresa = m_empresa;
    p.categoriaNFe = edt_CategoriaNFe->Text().trimmed().toInt();
    p.categoriaCTe = edt_CategoriaCTe->Text().trimmed().toInt();
    p.entrada = DateTimeToQDate(edt_Data->Date());
    p.pastaBackup = pasta ? edtCaminhoBackup->Text().trimmed() : QString();
    QString falta;
    if (!pasta && !caminho.isEmpty() && !QFileInfo(caminho).isFile()) {
        MessageDlg(U("Arquivo Inexistente !"), mtError, {mbOK});
        edt_Caminho->setFocus();
        return {};
    }
    if (caminho.isEmpty())
        falta = pasta ? U("É necessário informar o caminho! Por favor Verifique!")
                      : U("É necessário informar um arquivo XML CTe válido! Por favor Verifique!");
    else if (pasta && !QFileInfo(caminho).isDir())
        falta = U("Pasta não encontrada: ") + caminho;
    else if (!p.pastaBackup.isEmpty() && !QFileInfo(p.pastaBackup).isDir())
        falta = U("Pasta de destino não encontrada: ") + p.pastaBackup;
    else if (p.categoriaNFe <= 0 && p.categoriaCTe <= 0)
        falta = U("Informe a Categoria de Entrada da NF-e ou do CT-e.");
    else if (!p.entrada.isValid())
        falta = U("Data Entrada deve ser informada.");
    if (!falta.isEmpty()) {
        MessageDlg(falta, mtWarning, {mbOK});
        return {};
    }
    QSettings pref(QStringLiteral("Brumalis"), QStringLiteral("ModFinanceiro"));
    pref.setValue(kCaminho, caminho);
    if (pasta)
        pref.setValue(kCaminhoBackup, p.pastaBackup);

    const QString chave = edtChaveAcesso->Text().trimmed();
    if (pasta && !chave.isEmpty() && chave.size() != 44) {
        MessageDlg(U("Informe uma chave válida! Por favor Verifique!"), mtWarning, {mbOK});
        edtChaveAcesso->setFocus();
        return {};
    }
    QStringList arquivos = pasta ? ArquivosXmlDaPasta(caminho) : QStringList{caminho};
    if (pasta && !chave.isEmpty()) {
        arquivos.erase(std::remove_if(arquivos.begin(), arquivos.end(),
                                      [&](const QString &a) { return !QFileInfo(a).fileName().contains(chave); }),
                       arquivos.end());
        if (arquivos.isEmpty()) {
            MessageDlg(U("Arquivo xml não encontrado!"), mtWarning, {mbOK});
            return {};
        }
    }
    if (arquivos.isEmpty()) {
        MessageDlg(U("Nenhum arquivo XML na pasta ") + caminho + u'.', mtInformation, {mbOK});
        return {};
    }
    redtResultado->clear();
    B_Importa->setEnabled(false);
    m_importando = true;
    m_cancelar = false;
    pbProgresso->SetMin(0);
    pbProgresso->SetMax(int(arquivos.size()));
    const QList<ResultadoArquivoXml> r =
        ImportaArquivosXml(m_db, p, arquivos, [this](int feitos, int total, const QString &arquivo) {
            pbProgresso->SetPosition(feitos);
            lblArquivo->SetCaption(arquivo.isEmpty() ? QStringLiteral("%1 de %2").arg(feitos).arg(total)
                                                     : QStringLiteral("%1 de %2: %3")
                                                           .arg(feitos + 1)
                                                           .arg(total)
                                                           .arg(QFileInfo(arquivo).fileName()));
            QCoreApplication::processEvents();
            return !m_cancelar;
        });
    m_importando = false;
    B_Importa->setEnabled(true);
    for (const ResultadoArquivoXml &x : r) {
        if (x.jaRegistrado && x.erro.isEmpty())
            continue;  // recorded by an earlier run, nothing left to undo: the summary counts it
        redtResultado->setTextColor(x.nota > 0 && x.erro.isEmpty() ? QColor(Qt::darkGreen)
                                    : x.registrado                 ? QColor(Qt::darkBlue)
                                                                   : QColor(Qt::red));
        redtResultado->append(LinhaResultadoArquivoXml(x));
    }
    redtResultado->setTextColor(QColor(Qt::black));
    redtResultado->append(ResumoImportacaoArquivos(r).section(u'\n', 0, 0));
    return r;
}

void RegistraDadosXmlNotaEntrada()
{
    static bool registrada = false;
    if (registrada)
        return;
    registrada = true;
    // The "MDe" cell of an imported invoice, or of one whose key was confirmed, opens the
    // recipient's manifestation history of its access key.
    DefineAbaNotaEntrada([](TF_Nota_Entrada_Novo &lista) {
        TDBGrid *grade = lista.cxGridNotaEntrada;
        TColumn *mde = grade ? grade->ColumnByFieldName(QStringLiteral("ULTIMO_EVENTO")) : nullptr;
        if (!mde)
            return;
        auto temHistorico = [grade](int linha) {
            return grade->ValueAt(linha, QStringLiteral("IMPORTADA_D")).toString() == QLatin1String("Sim") ||
                   grade->ValueAt(linha, QStringLiteral("MDE")).toString() == QLatin1String("Sim/Confirmado");
        };
        grade->OnGetCellHint = [temHistorico](TObject *, int linha, TColumn *coluna, QString &dica) {
            if (coluna && coluna->FieldName == QLatin1String("ULTIMO_EVENTO") && temHistorico(linha))
                dica = QStringLiteral("Histórico de Manifesto");
        };
        TF_Nota_Entrada_Novo *l = &lista;
        grade->OnCellClick = [l, grade, temHistorico](TColumn *coluna) {
            TQuery &q = l->Q_Nota_Entrada;
            if (!coluna || coluna->FieldName != QLatin1String("ULTIMO_EVENTO") || !q.Active() || q.IsEmpty() ||
                !temHistorico(grade->Row()))
                return;
            auto *h = CreateForm<TF_HistoricoManifesto>(l, q.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString().trimmed());
            h->Abre();
            h->ShowModal();
            h->Free();
        };
    });
    DefineAbaNotaEntrada([](TF_Nota_Entrada_Novo &lista) {
        QWidget *aba = lista.findChild<QWidget *>(QStringLiteral("tsImportacaoXml"));
        if (!aba || !aba->layout())
            return;
        auto *b = new TButton(aba, QStringLiteral("btnImportarArquivosXml"), U("Importar XML (Arquivo / Pasta)..."));
        b->setToolTip(U("Importar sem a tela de mapeamento um arquivo XML ou todos os XML de uma pasta"));
        aba->layout()->addWidget(b);
        TF_Nota_Entrada_Novo *l = &lista;
        b->OnClick = [l](TObject *) {
            if (l->EmpresaEscolhida() <= 0) {
                MessageDlg(U("Escolha a empresa da importação."), mtWarning, {mbOK});
                return;
            }
            F_Dados_XML_Novo = CreateForm<TF_Dados_XML_Novo>(l, TDatabase::FindDatabase(QStringLiteral("Data_Base")),
                                                             static_cast<int>(l->EmpresaEscolhida()));
            F_Dados_XML_Novo->ShowModal();
            if (F_Dados_XML_Novo)
                F_Dados_XML_Novo->Free();
        };
    });
}
